#pragma once

#include "Platform/Workspace/Workspace.h"

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>

typedef struct _AtspiEventListener AtspiEventListener;
typedef struct _AtspiEvent AtspiEvent;

namespace Platform {

class FollowedApplications;
class X11Workspace;

// The workspace of a Wayland session: XWayland's applications as the X11 workspace sees them,
// and the native Wayland applications, which only the accessibility bus sees come to the
// front (a window activated or an element focused, or already active when the application
// joins the bus: a compositor activates a new window before its toolkit is on the bus, so no
// event tells it), as long as one of its windows says it is active: toolkits also tell of
// activations as they lose the focus. A native application in front stays so until an X11
// window is activated, an XWayland application takes the focus with one of its windows
// active on the X server, or it ends. The bus is
// listened to once accessibility is on (libatspi cannot start without it), asked every second
// until then. Main thread.
class WaylandSessionWorkspace final : public Workspace {
    Q_OBJECT
public:
    // Whether the process has a window the accessibility bus calls active; nothing when the
    // process did not answer in time.
    using ActiveWindowQuery = std::function<std::optional<bool>(pid_t)>;

    // `followed` tells XWayland's applications from native ones; `accessibilityOn` whether the
    // accessibility bus can be listened to (the back end's trust, which starts libatspi);
    // `hasActiveWindow` asks the bus by default.
    WaylandSessionWorkspace(std::shared_ptr<X11Workspace> x11, std::shared_ptr<FollowedApplications> followed,
                            std::function<bool()> accessibilityOn, ActiveWindowQuery hasActiveWindow = {});
    ~WaylandSessionWorkspace() override;

    std::optional<RunningApplication> frontmostApplication() const override;
    void activate(const RunningApplication &application) override;
    std::vector<RunningApplication> runningApplications() override;
    void terminate(const RunningApplication &application) override;
    bool openUrl(const QUrl &url) override;
    bool openApplication(const QString &desktopFilePath) override;

    // The accessibility bus says the process came to the front.
    void applicationActivated(pid_t pid);
    // The compositor gave one of the process's windows the focus: believed as it is, even before
    // the application joins the accessibility bus.
    void applicationFocused(pid_t pid);
    // Whether a native Wayland application is in front.
    bool nativeInFront() const;

private:
    // The native application in front while its process runs.
    std::optional<RunningApplication> runningNative() const;
    // `retriesLeft`: how many more times a process that does not answer the bus in time is asked.
    void bringToTheFront(pid_t pid, bool askTheBus, int retriesLeft);
    static void onEvent(AtspiEvent *event, void *workspace);
    void listenOnceAccessibilityIsOn();
    void applicationJoined(pid_t pid);
    void x11WindowActivated(quint32 window);
    // Whether the X server's active window (_NET_ACTIVE_WINDOW) is one of the process's.
    bool activeX11WindowBelongsTo(pid_t pid) const;

    std::shared_ptr<X11Workspace> m_x11;
    std::shared_ptr<FollowedApplications> m_followed;
    std::function<bool()> m_accessibilityOn;
    ActiveWindowQuery m_hasActiveWindow;
    std::optional<RunningApplication> m_native;
    AtspiEventListener *m_listener = nullptr;
};

}  // namespace Platform
