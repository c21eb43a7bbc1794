#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"

#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"

namespace Platform {

SimulatedWorkspace::SimulatedWorkspace(std::shared_ptr<SimulatedDesktop> desktop) : m_desktop(std::move(desktop)) {
    connect(m_desktop.get(), &SimulatedDesktop::applicationActivated, this, &Workspace::didActivateApplication);
}

std::optional<RunningApplication> SimulatedWorkspace::frontmostApplication() const {
    return m_desktop->frontmostApplication();
}

void SimulatedWorkspace::activate(const RunningApplication &application) {
    m_desktop->activate(application.processIdentifier());
}

std::vector<RunningApplication> SimulatedWorkspace::runningApplications() { return m_desktop->runningApplications(); }

void SimulatedWorkspace::terminate(const RunningApplication &application) {
    const pid_t pid = application.processIdentifier();
    if (m_desktop->runningApplication(pid) == application)
        m_desktop->quit(pid);
}

bool SimulatedWorkspace::openApplication(const QString &desktopFilePath) {
    m_openedApplications.append(desktopFilePath);
    return true;
}

bool SimulatedWorkspace::openUrl(const QUrl &url) {
    m_openedUrls.push_back(url);
    return true;
}

}  // namespace Platform

#include "moc_SimulatedWorkspace.cpp"
