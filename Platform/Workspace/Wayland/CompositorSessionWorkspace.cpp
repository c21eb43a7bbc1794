#include "Platform/Workspace/Wayland/CompositorSessionWorkspace.h"

#include "Platform/Accessibility/Wayland/CompositorWindowList.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <unistd.h>

#include <algorithm>

namespace Platform {

CompositorSessionWorkspace::CompositorSessionWorkspace(std::shared_ptr<X11Workspace> x11,
                                                       std::shared_ptr<CompositorWindowList> windows)
    : m_x11(std::move(x11)), m_windows(std::move(windows)) {
    if (const std::optional<CompositorWindow> focused = m_windows->focusedWindow())
        m_frontPid = focused->pid;
    connect(m_windows.get(), &CompositorWindowList::focusChanged, this,
            [this](const std::optional<CompositorWindow> &window) { focusChanged(window ? window->pid : 0); });
}

void CompositorSessionWorkspace::focusChanged(pid_t pid) {
    // A window of this program (a card taking a click) leaves the application in front as it was.
    if (pid == m_frontPid || pid == ::getpid())
        return;
    m_frontPid = pid;
    const std::optional<RunningApplication> front = frontmostApplication();
    platformLogger(u"CompositorSessionWorkspace")
        .info("%{public}s > the compositor focused pid %d (%{public}s)", "focusChanged()", int(pid),
              front ? front->localizedName().value_or(QString()) : QStringLiteral("no application"));
    Q_EMIT didActivateApplication(front);
}

std::optional<RunningApplication> CompositorSessionWorkspace::frontmostApplication() const {
    return m_frontPid > 0 ? m_x11->application(m_frontPid) : std::nullopt;
}

void CompositorSessionWorkspace::activate(const RunningApplication &application) {
    if (!m_windows->focusProcess(application.processIdentifier()))
        m_x11->activate(application);
}

std::vector<RunningApplication> CompositorSessionWorkspace::runningApplications() {
    std::vector<RunningApplication> applications = m_x11->runningApplications();
    for (const CompositorWindow &window : m_windows->windows()) {
        if (window.xwayland ||
            std::any_of(applications.begin(), applications.end(),
                        [&](const RunningApplication &known) { return known.processIdentifier() == window.pid; }))
            continue;
        if (const std::optional<RunningApplication> native = m_x11->application(window.pid))
            applications.push_back(*native);
    }
    return applications;
}

void CompositorSessionWorkspace::terminate(const RunningApplication &application) { m_x11->terminate(application); }

bool CompositorSessionWorkspace::openUrl(const QUrl &url) { return m_x11->openUrl(url); }

bool CompositorSessionWorkspace::openApplication(const QString &desktopFilePath) {
    return m_x11->openApplication(desktopFilePath);
}

}  // namespace Platform

#include "moc_CompositorSessionWorkspace.cpp"
