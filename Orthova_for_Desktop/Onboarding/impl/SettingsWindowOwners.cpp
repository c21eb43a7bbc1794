#include "Orthova_for_Desktop/Onboarding/impl/SettingsWindowOwners.h"

#include "Platform/Workspace/Workspace.h"

namespace Orthova {

using namespace Platform;

const QStringList &systemSettingsOwnerNames() {
    static const QStringList names{QStringLiteral("System Preferences"), QStringLiteral("System\u00ADeinstellungen"),
                                   QStringLiteral("Préférences Système"), QStringLiteral("Preferencias del Sistema"),
                                   QStringLiteral("System Settings")};
    return names;
}

const QStringList &safariSettingsOwnerNames() {
    static const QStringList names{QStringLiteral("Safari")};
    return names;
}

std::optional<RunningApplication> firstRunningApplication(const QString &bundleID) {
    for (const RunningApplication &application : Workspace::shared()->runningApplications())
        if (application.bundleIdentifier() == bundleID)
            return application;
    return std::nullopt;
}

bool isFrontmostApplication(const QString &bundleID) {
    const std::optional<RunningApplication> front = Workspace::shared()->frontmostApplication();
    return front && front->bundleIdentifier() == bundleID;
}

}  // namespace Orthova
