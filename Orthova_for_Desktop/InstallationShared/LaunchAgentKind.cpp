#include "Orthova_for_Desktop/InstallationShared/LaunchAgentKind.h"

#include "Orthova_for_Desktop/AppGroup/ApplicationIdentities.h"

namespace Orthova {

QString launchAgentBundleName(LaunchAgentKind kind) {
    switch (kind) {
    case LaunchAgentKind::uninstallHelper:
        return QStringLiteral("Orthova Uninstall Helper");
    case LaunchAgentKind::launcherApplication:
        return QStringLiteral("Launcher Application");
    case LaunchAgentKind::siblingLauncher:
        return QStringLiteral("Launcher");
    }
    return {};
}

QString launchAgentLabel(LaunchAgentKind kind) {
    const ApplicationIdentities &identities = ApplicationIdentities::bundled();
    switch (kind) {
    case LaunchAgentKind::uninstallHelper:
        return identities.uninstallHelper;
    case LaunchAgentKind::launcherApplication:
        return identities.desktopLauncher;
    case LaunchAgentKind::siblingLauncher:
        return identities.siblingLauncher;
    }
    return {};
}

}  // namespace Orthova
