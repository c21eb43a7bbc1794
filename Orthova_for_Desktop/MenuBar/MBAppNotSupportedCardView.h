#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace Orthova {

class AXMonitor;

// Shown for an application in which checking never runs: its name, the open-in-editor
// shortcut, and up to six installed applications in which checking works. Empty without a
// focus or without a running application's name. Follows the focus. Main thread.
class MBAppNotSupportedCardView : public QWidget {
public:
    explicit MBAppNotSupportedCardView(std::shared_ptr<AXMonitor> monitor, QWidget *parent = nullptr);

    static constexpr int shownApps = 6;

    // The installed applications checking works in, in display order.
    static QList<AppInfo> installedSupportedApps();

    bool isEmpty() const { return m_body == nullptr; }
    // The applications whose icons the row shows.
    const QList<AppInfo> &shownAppList() const { return m_shownApps; }
    bool showsShortcutRow() const { return m_showsShortcut; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    std::shared_ptr<AXMonitor> m_monitor;
    QWidget *m_body = nullptr;
    QList<AppInfo> m_shownApps;
    bool m_showsShortcut = false;
};

}  // namespace Orthova
