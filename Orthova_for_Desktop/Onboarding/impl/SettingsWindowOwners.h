#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {
class RunningApplication;
}

namespace Orthova {

// The owner names of the system settings' window, in the languages the window list names it.
const QStringList &systemSettingsOwnerNames();
// The owner name of the browser settings' window the Safari guide looks for.
const QStringList &safariSettingsOwnerNames();

inline const QString systemSettingsBundleID = QStringLiteral("com.apple.systempreferences");
inline const QString safariBundleID = QStringLiteral("com.apple.Safari");
inline const QString chromeBundleID = QStringLiteral("com.google.Chrome");

// The first running application with the bundle identifier; nothing when none runs.
std::optional<Platform::RunningApplication> firstRunningApplication(const QString &bundleID);
// Whether the application in front has the bundle identifier.
bool isFrontmostApplication(const QString &bundleID);

}  // namespace Orthova
