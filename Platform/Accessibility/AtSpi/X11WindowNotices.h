#pragma once

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>

namespace Platform {

class X11Workspace;

// What the window manager says of the front application's windows that AT-SPI does not:
// moves, resizes and minimising. Notices read in one turn of the event loop are merged per
// window, the last geometry winning. Main thread.
class X11WindowNotices : public QObject {
    Q_OBJECT
public:
    explicit X11WindowNotices(std::shared_ptr<X11Workspace> workspace);

Q_SIGNALS:
    // "AXWindowMoved", "AXWindowResized" or "AXWindowMiniaturized" about a client window of
    // `pid`, with the window's rectangle in root coordinates after the change.
    void noticed(int pid, quint32 window, const QString &notification, QRectF frame);

private:
    struct Watched {
        pid_t pid = 0;
        std::optional<QRectF> frame;
        bool hidden = false;
    };
    struct Pending {
        std::optional<QRect> rect;
        bool synthetic = false;
        bool stateChanged = false;
    };

    // Follows the windows of the application in front, and only those.
    void selectFrontWindows();
    void configured(quint32 window, QRect rect, bool synthetic);
    void propertyChanged(quint32 window, quint32 atom);
    void scheduleFlush();
    void flush();
    bool isHidden(quint32 window);

    std::shared_ptr<X11Workspace> m_workspace;
    pid_t m_frontPid = 0;
    std::map<quint32, Watched> m_windows;
    // The manager's frames around them: frame, client.
    std::map<quint32, quint32> m_frames;
    std::map<quint32, Pending> m_pending;
    bool m_flushScheduled = false;
    bool m_selecting = false;
};

}  // namespace Platform
