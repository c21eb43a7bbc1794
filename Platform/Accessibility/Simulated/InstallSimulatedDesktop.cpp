#include "Platform/Accessibility/Simulated/InstallSimulatedDesktop.h"

#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/GlobalShortcuts/Simulated/SimulatedGlobalShortcuts.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"

namespace Platform {

Result<void> installSimulatedDesktop(const QString &fixturePath, std::function<void()> scriptEnded) {
    const auto desktop = SimulatedDesktop::create();
    if (!fixturePath.isEmpty()) {
        try {
            loadSimulatedFixture(fixturePath, *desktop);
        } catch (const SimulatedFixtureError &error) {
            return Failure(error.description());
        }
    }
    AXBackend::slot().exchange(desktop);
    Workspace::slot().exchange(std::make_shared<SimulatedWorkspace>(desktop));
    GlobalEventMonitor::slot().exchange(std::make_shared<SimulatedGlobalEvents>());
    KeyEventPoster::slot().exchange(std::make_shared<SimulatedKeyEventPoster>(desktop));
    GlobalShortcutGrabs::slot().exchange(std::make_shared<SimulatedGlobalShortcuts>());
    if (scriptEnded)
        desktop->replayScript(std::move(scriptEnded));
    return {};
}

}  // namespace Platform
