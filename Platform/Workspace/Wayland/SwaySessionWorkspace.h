#pragma once

#include "Platform/Workspace/Workspace.h"

#include <sys/types.h>

#include <memory>

namespace Platform {

class SwayIpcWindows;
class X11Workspace;

// The workspace of a sway session: sway's focused window names the application in front,
// native or XWayland's alike, and activating one asks sway to focus its window; the running
// applications, their identities and the rest are the X11 workspace's (which reads them from
// /proc). Main thread.
class SwaySessionWorkspace final : public Workspace {
    Q_OBJECT
public:
    SwaySessionWorkspace(std::shared_ptr<X11Workspace> x11, std::shared_ptr<SwayIpcWindows> windows);

    std::optional<RunningApplication> frontmostApplication() const override;
    void activate(const RunningApplication &application) override;
    std::vector<RunningApplication> runningApplications() override;
    void terminate(const RunningApplication &application) override;
    bool openUrl(const QUrl &url) override;
    bool openApplication(const QString &desktopFilePath) override;

private:
    void focusChanged(pid_t pid);

    std::shared_ptr<X11Workspace> m_x11;
    std::shared_ptr<SwayIpcWindows> m_windows;
    pid_t m_frontPid = 0;
};

}  // namespace Platform
