#include "Platform/Accessibility/Simulated/InstallSimulatedDesktop.h"

#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"

namespace Platform {

std::optional<QString> installSimulatedDesktop(const QString &fixturePath, std::function<void()> scriptEnded) {
    const auto desktop = SimulatedDesktop::create();
    if (!fixturePath.isEmpty()) {
        try {
            loadSimulatedFixture(fixturePath, *desktop);
        } catch (const SimulatedFixtureError &error) {
            return error.description();
        }
    }
    AXBackend::slot().exchange(desktop);
    Workspace::slot().exchange(std::make_shared<SimulatedWorkspace>(desktop));
    GlobalEventMonitor::slot().exchange(std::make_shared<SimulatedGlobalEvents>());
    KeyEventPoster::slot().exchange(std::make_shared<SimulatedKeyEventPoster>(desktop));
    if (scriptEnded)
        desktop->replayScript(std::move(scriptEnded));
    return std::nullopt;
}

}  // namespace Platform
