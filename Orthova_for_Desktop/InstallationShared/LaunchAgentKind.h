#pragma once

#include <QString>

namespace Orthova {

// The product's per-user helpers that run as service units. Only the uninstall helper is
// ever installed or removed; the others carry their names and labels.
enum class LaunchAgentKind {
    uninstallHelper,
    launcherApplication,
    siblingLauncher
};

// The helper's folder name inside a bundle and in the application data folder.
QString launchAgentBundleName(LaunchAgentKind kind);
// The unit name without its suffix: the helper's application identifier.
QString launchAgentLabel(LaunchAgentKind kind);

}  // namespace Orthova
