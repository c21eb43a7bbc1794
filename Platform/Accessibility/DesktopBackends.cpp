#include "Platform/Accessibility/DesktopBackends.h"

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "Platform/Workspace/Workspace.h"

namespace {
const QString simulatedBackend = QStringLiteral("sim");

DesktopBackends simulated(const std::shared_ptr<SimulatedDesktop> &desktop) {
    return {desktop, std::make_shared<SimulatedWorkspace>(desktop)};
}
}  // namespace

QStringList availableDesktopBackends() {
    return {simulatedBackend};
}

std::optional<QString> installDesktopBackends(const DesktopBackendOptions &options) {
    if (options.backend != simulatedBackend)
        return QStringLiteral("unknown desktop backend \"%1\" (available: %2)")
            .arg(options.backend, availableDesktopBackends().join(QStringLiteral(", ")));
    const auto desktop = SimulatedDesktop::create();
    if (!options.fixturePath.isEmpty()) {
        try {
            loadSimulatedFixture(options.fixturePath, *desktop);
        } catch (const SimulatedFixtureError &error) {
            return error.description();
        }
    }
    const DesktopBackends backends = simulated(desktop);
    AXBackend::setShared(backends.accessibility);
    Workspace::setShared(backends.workspace);
    return std::nullopt;
}

const DesktopBackends &defaultDesktopBackends() {
    static const DesktopBackends backends = simulated(SimulatedDesktop::create());
    return backends;
}
