#include "Orthova_for_Desktop/AppDelegate/InstallServices.h"

#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Accessibility/DesktopBackends.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Logging/Logger.h"

namespace {
// The desktop that accessibility and the workspace talk to.
void installDesktop() {
    DesktopBackendOptions desktop;
    desktop.backend = Configuration::shared().value(QStringLiteral("desktop_backend"), desktop.backend);
    desktop.fixturePath = Configuration::shared().value(QStringLiteral("desktop_fixture"), QString());
    if (const std::optional<QString> failure = installDesktopBackends(desktop))
        Logger(appBundleIdentifier(), QStringLiteral("AppDelegate"))
            .error("❌ %{public}s > desktop backend not installed: %{public}s", "main", *failure);
}
}  // namespace

void installServices() {
    TextSource::slot().exchange(std::make_shared<StringTable>(StringTable::main()));
    installDesktop();
    // Real implementations of the later subsystems are installed in their slots here, before
    // the delegate exists.
}
