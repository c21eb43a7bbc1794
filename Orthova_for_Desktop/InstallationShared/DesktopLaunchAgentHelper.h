#pragma once

#include "Orthova_for_Desktop/InstallationShared/LaunchAgentKind.h"
#include "Orthova_for_Desktop/Seams/LaunchAgentHelper.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Errors/Result.h"
#include "Platform/Files/FolderReplacement.h"
#include "Platform/ServiceUnits/ServiceUnitRunner.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// What the helpers' units read of and do to the machine; tests give their own.
struct LaunchAgentEnvironment {
    QString dataHome;    // $XDG_DATA_HOME
    QString configHome;  // $XDG_CONFIG_HOME
    // The copy that runs, which carries the helpers.
    std::function<Bundle()> runningBundle;
    ApplicationsFolders folders;
    QString mainIdentifier;
    // The display variables the helper's service passes on; empty when unset.
    QString display;
    QString xAuthority;
    std::function<bool(const QString &folder)> isWritable;
    Platform::FolderOperations folderOperations;
    // Removes one file; false when it could not.
    std::function<bool(const QString &path)> removeFile;
    std::shared_ptr<Platform::ServiceUnitRunner> serviceUnits;

    static LaunchAgentEnvironment running();
};

// Installs the uninstall helper as a copy in the application data folder with a ".service" and
// a ".path" unit that watch the installed folder and its place in the trash; removes them again.
class DesktopLaunchAgentHelper final : public LaunchAgentHelper {
public:
    explicit DesktopLaunchAgentHelper(LaunchAgentEnvironment environment = LaunchAgentEnvironment::running());

    void setupUninstallHelper() override;
    // Disables the kind's path unit, then removes its two unit files and its copy. Each
    // failure is reported and the rest goes on.
    void deleteAgent(LaunchAgentKind kind);

    // "$XDG_CONFIG_HOME/systemd/user/", created with its parents, 0755, on first use.
    QString launchAgentsFolder() const;
    QString agentBundleURL(LaunchAgentKind kind) const;
    QString embeddedAgentBundleURL(LaunchAgentKind kind) const;
    QString agentServiceUnitURL(LaunchAgentKind kind) const;
    QString agentPathUnitURL(LaunchAgentKind kind) const;

private:
    void copyAgentBundleToAppSupportFolderIfNeeded(LaunchAgentKind kind);
    // Whether a unit was written.
    Platform::Result<bool> writeUninstallHelperUnitsIfNeeded();
    // Whether the file was written.
    Platform::Result<bool> writeUnitIfNeeded(const QString &path, const QString &contents);
    void removeUnitFiles(LaunchAgentKind kind);
    void removeAgentBundle(LaunchAgentKind kind);

    LaunchAgentEnvironment m_environment;
    // Made on first use, so that a folder that cannot be created is reported once.
    mutable std::optional<QString> m_launchAgentsFolder;
    mutable std::optional<QString> m_appSupportFolder;
};

}  // namespace Orthova
