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

}  // namespace Platform

#include "moc_SimulatedWorkspace.cpp"
