#pragma once

#include "Platform/Workspace/Workspace.h"

#include <sys/types.h>

#include <memory>

namespace Platform {

class CompositorWindowList;
class X11Workspace;

// The workspace of a session whose compositor lists every window (sway, KWin): its focused
// window names the application in front, native or XWayland's alike, and activating one asks
// the compositor to focus its window where it takes such a request; the running applications,
// their identities and the rest are the X11 workspace's (which reads them from /proc). Main
// thread.
class CompositorSessionWorkspace final : public Workspace {
    Q_OBJECT
public:
    CompositorSessionWorkspace(std::shared_ptr<X11Workspace> x11, std::shared_ptr<CompositorWindowList> windows);

    std::optional<RunningApplication> frontmostApplication() const override;
    void activate(const RunningApplication &application) override;
    std::vector<RunningApplication> runningApplications() override;
    void terminate(const RunningApplication &application) override;
    bool openUrl(const QUrl &url) override;
    bool openApplication(const QString &desktopFilePath) override;

private:
    void focusChanged(pid_t pid);

    std::shared_ptr<X11Workspace> m_x11;
    std::shared_ptr<CompositorWindowList> m_windows;
    pid_t m_frontPid = 0;
};

}  // namespace Platform
