#pragma once

#include "Platform/Workspace/Workspace.h"

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Platform {

class XcbConnection;
struct ProcessFacts;
struct RunningApplicationState;

// The workspace of an X11 desktop: the application in front is the owner of the window
// manager's active window (_NET_ACTIVE_WINDOW), the applications are the processes of its
// client windows, one handle per process (pid and start time), named and identified from the
// desktop entries, WM_CLASS and /proc. Main thread.
class X11Workspace : public Workspace {
    Q_OBJECT
public:
    // `onAccessibilityBus` tells whether a process answers on the accessibility bus, so that a
    // starting application counts as launched once its bridge is up. A null connection gives a
    // workspace without applications.
    X11Workspace(std::shared_ptr<XcbConnection> connection, std::function<bool(pid_t)> onAccessibilityBus);
    ~X11Workspace() override;

    std::optional<RunningApplication> frontmostApplication() const override;
    void activate(const RunningApplication &application) override;
    // The processes of the client windows.
    std::vector<RunningApplication> runningApplications() override;
    // Sends SIGTERM to the handle's process while its start time still matches the handle's.
    void terminate(const RunningApplication &application) override;
    bool openUrl(const QUrl &url) override;
    // "gio launch <desktop file>", started as its own process with the path as one argument.
    bool openApplication(const QString &desktopFilePath) override;

    // The handle of the process, made on first ask; nothing when it does not run.
    std::optional<RunningApplication> application(pid_t pid);
    // The window manager's active window, 0 when there is none.
    uint32_t activeWindow() const { return m_activeWindow; }
    // The client windows of the process, in the manager's stacking order (topmost last).
    std::vector<uint32_t> clientWindows(pid_t pid);
    // On a Wayland session a process may show native windows that the X server never lists:
    // there a process without X11 windows is not taken as hidden.
    void setWindowsOutsideX11(bool possible);
    // The X connection the workspace reads, shared with the accessibility back end.
    const std::shared_ptr<XcbConnection> &connection() const { return m_connection; }

Q_SIGNALS:
    // The active window changed (0: none), with its process (0 when unknown).
    void activeWindowChanged(quint32 window, int pid);
    // The list of client windows changed: window numbers may map to other windows now.
    void clientListChanged();

private:
    struct Known {
        uint64_t startTime;
        std::shared_ptr<RunningApplicationState> state;
    };
    void propertyChanged(quint32 window, quint32 atom);
    void readActiveWindow();
    void readClientList();
    // Whether the process still runs, as the one known under its number when there is one.
    bool stillRuns(pid_t pid) const;
    bool isHiddenWindow(uint32_t window);
    void updateHidden();
    // The process's windows in the client list as last read, bottom to top.
    std::vector<uint32_t> listedWindows(pid_t pid) const;
    std::shared_ptr<RunningApplicationState> makeState(pid_t pid, const ProcessFacts &facts);

    std::shared_ptr<XcbConnection> m_connection;
    std::function<bool(pid_t)> m_onAccessibilityBus;
    std::map<pid_t, Known> m_applications;
    std::vector<uint32_t> m_clients;  // stacking order
    std::map<uint32_t, pid_t> m_clientPids;
    bool m_windowsOutsideX11 = false;
    uint32_t m_activeWindow = 0;
    pid_t m_activePid = 0;
    std::optional<RunningApplication> m_frontmost;
};

}  // namespace Platform
