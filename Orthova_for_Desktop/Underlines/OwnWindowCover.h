#pragma once

#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Platform/WindowList/WindowStacking.h"

#include <QList>
#include <QObject>
#include <QRectF>

#include <sys/types.h>

#include <memory>

namespace Orthova {

class AXMonitor;

// Where the program's own windows (settings, card, popover) lie stacked above the focused
// application's topmost window: underlines there would be drawn over them, and a click there
// is meant for them. Read again as the windows restack, one of the program's windows moves,
// shows or hides, the focus moves among them, or another application comes in front. Main
// thread.
class OwnWindowCover : public QObject {
    Q_OBJECT
public:
    OwnWindowCover(std::shared_ptr<Platform::WindowStacking> stacking, std::shared_ptr<AXMonitor> monitor, pid_t own);
    // Over this process's windows.
    static std::shared_ptr<OwnWindowCover> ofThisProcess(std::shared_ptr<Platform::WindowStacking> stacking,
                                                         std::shared_ptr<AXMonitor> monitor);

    // Those of the underlines no such window touches.
    QList<Underline> uncovered(const QList<Underline> &underlines) const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    // Once, after the events of this turn.
    void scheduleUpdate();

    std::shared_ptr<Platform::WindowStacking> m_stacking;
    std::shared_ptr<AXMonitor> m_monitor;
    pid_t m_own;
    pid_t m_host = 0;
    bool m_updateScheduled = false;
    QList<QRectF> m_covers;
};

// The frames of the own process's windows above the host's topmost window; none while the host
// has no window in the list.
QList<QRectF> ownWindowsAboveHost(const std::vector<Platform::StackedWindow> &topmostFirst, pid_t own, pid_t host);

}  // namespace Orthova
