#include "Platform/Accessibility/DesktopBackends.h"

#include "Platform/Accessibility/AtSpi/InstallAtSpiDesktop.h"
#include "Platform/Accessibility/Simulated/InstallSimulatedDesktop.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/GlobalEvents/X11/X11GlobalEvents.h"
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"

#include <QGuiApplication>

namespace Platform {

namespace {
const QString simulated = QStringLiteral("sim");
const QString x11 = QStringLiteral("x11");
}  // namespace

QStringList availableDesktopBackends() { return {simulated, x11}; }

QString chooseDesktopBackend(const DesktopFacts &facts) {
    if (facts.configured && !facts.configured->isEmpty())
        return *facts.configured;
    const bool drawsOnX11 = facts.hasDisplay && facts.qtPlatform != u"offscreen" && facts.qtPlatform != u"minimal";
    return drawsOnX11 ? x11 : simulated;
}

DesktopFacts currentDesktopFacts() {
    DesktopFacts facts;
    const std::shared_ptr<const Configuration> shared = Configuration::shared();
    const Configuration &configuration = *shared;
    facts.configured = configuration.value(QStringLiteral("desktop_backend"));
    facts.hasDisplay = !configuration.displayName().isEmpty();
    facts.qtPlatform = QGuiApplication::platformName();
    return facts;
}

Result<void> installDesktopBackends(const QString &backend, const QString &fixturePath) {
    if (backend == simulated)
        return installSimulatedDesktop(fixturePath);
    if (backend == x11) {
        if (Result<void> installed = installAtSpiDesktop(); !installed)
            return installed;
        // Without XInput 2.2 the monitor that installs nothing stays.
        if (std::shared_ptr<GlobalEventMonitor> monitor = X11GlobalEvents::create())
            GlobalEventMonitor::slot().exchange(std::move(monitor));
        // Without XTEST the poster that makes no events stays, and typing reports its failure.
        if (std::shared_ptr<KeyEventPoster> poster = X11KeyEventPoster::create())
            KeyEventPoster::slot().exchange(std::move(poster));
        return {};
    }
    return Failure(QStringLiteral("unknown desktop backend \"%1\" (available: %2)")
                       .arg(backend, availableDesktopBackends().join(QStringLiteral(", "))));
}

}  // namespace Platform
