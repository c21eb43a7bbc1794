#include "Orthova_for_Desktop/InstallationShared/DesktopLaunchAgentHelper.h"

#include "Orthova_for_Desktop/InstallationShared/LaunchAgentError.h"
#include "Orthova_for_Desktop/InstallationShared/Quarantine.h"
#include "Orthova_for_Desktop/InstallationShared/impl/InstallHelper.h"
#include "Orthova_for_Desktop/InstallationShared/impl/ServiceUnitFiles.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Files/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace Orthova {
namespace {

const Platform::Logger &launchAgentLog() { return appLogger(u"LaunchAgentHelper"); }

void reportLaunchAgentError(const QString &error, const QString &summary) {
    Tracker::shared()->reportAndLogError(LaunchAgentError(error), summary);
}

QString readWholeFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString fileURLText(const QString &path) { return QUrl::fromLocalFile(path).toString(); }

}  // namespace

LaunchAgentEnvironment LaunchAgentEnvironment::running() {
    LaunchAgentEnvironment environment;
    environment.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    environment.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    environment.runningBundle = [] { return Bundle::main(); };
    environment.folders = ApplicationsFolders::standard();
    environment.mainIdentifier = Platform::appBundleIdentifier();
    const auto configuration = Platform::Configuration::shared();
    environment.display = configuration->displayName();
    environment.xAuthority = configuration->xAuthority();
    environment.isWritable = [](const QString &folder) {
        return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
    };
    environment.folderOperations = Platform::FolderOperations::real();
    environment.removeFile = [](const QString &path) { return QFile::remove(path); };
    environment.serviceUnits = Platform::ServiceUnitRunner::makeSystemctl();
    return environment;
}

DesktopLaunchAgentHelper::DesktopLaunchAgentHelper(LaunchAgentEnvironment environment)
    : m_environment(std::move(environment)) {}

QString DesktopLaunchAgentHelper::launchAgentsFolder() const {
    if (m_launchAgentsFolder)
        return *m_launchAgentsFolder;
    const QString folder = QDir(m_environment.configHome).filePath(QStringLiteral("systemd/user")) + u'/';
    m_launchAgentsFolder = folder;
    if (!QDir().mkpath(folder)) {
        reportLaunchAgentError(QStringLiteral("Cannot create ") + folder,
                               QStringLiteral("🕶️ LaunchAgents folder does not exist and can’t be created"));
        return folder;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    return folder;
}

QString DesktopLaunchAgentHelper::agentBundleURL(LaunchAgentKind kind) const {
    if (!m_appSupportFolder)
        m_appSupportFolder = InstallHelper::appSupportFolder(m_environment.dataHome);
    return *m_appSupportFolder + launchAgentBundleName(kind) + u'/';
}

QString DesktopLaunchAgentHelper::embeddedAgentBundleURL(LaunchAgentKind kind) const {
    return QDir(m_environment.runningBundle().bundlePath())
               .filePath(QStringLiteral("Helpers/") + launchAgentBundleName(kind)) +
           u'/';
}

QString DesktopLaunchAgentHelper::agentServiceUnitURL(LaunchAgentKind kind) const {
    return launchAgentsFolder() + launchAgentLabel(kind) + QStringLiteral(".service");
}

QString DesktopLaunchAgentHelper::agentPathUnitURL(LaunchAgentKind kind) const {
    return launchAgentsFolder() + launchAgentLabel(kind) + QStringLiteral(".path");
}

void DesktopLaunchAgentHelper::setupUninstallHelper() {
    const char *function = "setupUninstallHelper()";
    if (!m_environment.runningBundle().isInApplicationsFolder(m_environment.folders)) {
        launchAgentLog().info("🕶️ %s > not installed > skipping", function);
        return;
    }
    copyAgentBundleToAppSupportFolderIfNeeded(LaunchAgentKind::uninstallHelper);
    if (!m_environment.isWritable(launchAgentsFolder()))
        return;
    const Platform::Result<bool> written = writeUninstallHelperUnitsIfNeeded();
    if (!written) {
        reportLaunchAgentError(written.error().description(), QStringLiteral("🕶️ Could not write plist"));
        return;
    }
    const QString pathUnit = launchAgentLabel(LaunchAgentKind::uninstallHelper) + QStringLiteral(".path");
    QList<QStringList> commands;
    if (*written)
        commands.append({QStringLiteral("daemon-reload")});
    commands.append({QStringLiteral("enable"), QStringLiteral("--now"), pathUnit});
    if (*written)
        commands.append({QStringLiteral("restart"), pathUnit});
    const Platform::Result<void> started = m_environment.serviceUnits->run(commands);
    if (started)
        launchAgentLog().info("🕶️ %s > Launched agent", function);
    else
        reportLaunchAgentError(started.error().description(), QStringLiteral("🕶️ Could not launch agent"));
    launchAgentLog().info("🕶️ %s > Complete", function);
}

void DesktopLaunchAgentHelper::copyAgentBundleToAppSupportFolderIfNeeded(LaunchAgentKind kind) {
    const char *function = "copyAgentBundleToAppSupportFolderIfNeeded(for:)";
    const QString destination = agentBundleURL(kind);
    const QString source = embeddedAgentBundleURL(kind);
    if (QFileInfo::exists(destination)) {
        const Bundle sourceBundle = Bundle::at(source);
        const Bundle destinationBundle = Bundle::at(destination);
        if (sourceBundle.bundleIdentifier() && destinationBundle.bundleIdentifier() &&
            sourceBundle.buildNumber() == destinationBundle.buildNumber()) {
            launchAgentLog().info("🕶️ %s > Bundle build %ld already exists at %{public}s", function,
                                  static_cast<long>(destinationBundle.buildNumber()), destination);
            return;
        }
    }
    if (const auto failure = Platform::replaceFolder(QDir::cleanPath(source), QDir::cleanPath(destination),
                                                     m_environment.folderOperations)) {
        reportLaunchAgentError(failure->description(), QStringLiteral("🕶️ Could not copy agent"));
        return;
    }
    launchAgentLog().info("🕶️ %s > Copied agent to %{public}s", function, destination);
    removeQuarantineAttribute(destination);
}

Platform::Result<bool> DesktopLaunchAgentHelper::writeUninstallHelperUnitsIfNeeded() {
    const LaunchAgentKind kind = LaunchAgentKind::uninstallHelper;
    const QString installFolder = QDir::cleanPath(m_environment.runningBundle().bundlePath());
    UninstallHelperUnitValues values;
    values.label = launchAgentLabel(kind);
    values.mainIdentifier = m_environment.mainIdentifier;
    values.helperExecutable = agentBundleURL(kind) + QStringLiteral("orthova-uninstaller");
    values.installFolder = installFolder;
    values.trashedFolder =
        QDir(m_environment.dataHome).filePath(QStringLiteral("Trash/files/") + QFileInfo(installFolder).fileName());
    values.display = m_environment.display;
    values.xAuthority = m_environment.xAuthority;
    const Platform::Result<UninstallHelperUnits> units = makeUninstallHelperUnits(values);
    if (!units)
        return units.error();
    const Platform::Result<bool> service = writeUnitIfNeeded(agentServiceUnitURL(kind), units->service);
    if (!service)
        return service;
    const Platform::Result<bool> path = writeUnitIfNeeded(agentPathUnitURL(kind), units->path);
    if (!path)
        return path;
    return *service || *path;
}

Platform::Result<bool> DesktopLaunchAgentHelper::writeUnitIfNeeded(const QString &path, const QString &contents) {
    const char *function = "writeUninstallHelperPlistIfNeeded(to:)";
    if (QFileInfo::exists(path)) {
        if (readWholeFile(path) == contents) {
            launchAgentLog().info(
                "🕶️ %s > Agent Plist is identical to existing at %{public}s> skipping plist writing", function,
                path);
            return false;
        }
        launchAgentLog().info("🕶️ %s > Agent Plist differs from existing at %{public}s> overwriting", function,
                              path);
    }
    if (const Platform::Result<void> written = Platform::replaceFile(path, contents.toUtf8()); !written)
        return Platform::Failure(QStringLiteral("Cannot write %1: %2").arg(path, written.error().description()));
    launchAgentLog().info("🕶️ %s > Wrote agent Plist to %{public}s", function, path);
    return true;
}

void DesktopLaunchAgentHelper::deleteAgent(LaunchAgentKind kind) {
    // Left enabled, the unit's link in default.target.wants would dangle.
    const Platform::Result<void> disabled = m_environment.serviceUnits->run(
        {{QStringLiteral("disable"), launchAgentLabel(kind) + QStringLiteral(".path")}});
    if (!disabled)
        launchAgentLog().info("🕶️ %s > %{public}s", "deleteAgent(_:)", disabled.error().description());
    removeUnitFiles(kind);
    removeAgentBundle(kind);
}

void DesktopLaunchAgentHelper::removeUnitFiles(LaunchAgentKind kind) {
    const char *function = "deleteAgent(_:)";
    bool found = false;
    bool failed = false;
    for (const QString &path : {agentServiceUnitURL(kind), agentPathUnitURL(kind)}) {
        if (!QFileInfo::exists(path))
            continue;
        found = true;
        if (m_environment.removeFile(path))
            launchAgentLog().info("🕶️ %{public}s > Agent property list removed: %{public}s", function,
                                  fileURLText(path));
        else if (!failed) {
            failed = true;
            reportLaunchAgentError(QStringLiteral("Cannot remove ") + path,
                                   QStringLiteral("Could not delete agent property list"));
        }
    }
    if (!found)
        launchAgentLog().info("🕶️ %{public}s > No agent property list for: %{public}s", function,
                              launchAgentBundleName(kind));
}

void DesktopLaunchAgentHelper::removeAgentBundle(LaunchAgentKind kind) {
    const char *function = "deleteAgent(_:)";
    const QString bundle = agentBundleURL(kind);
    if (!QFileInfo::exists(bundle)) {
        launchAgentLog().info("🕶️ %{public}s > No agent bundle in app support for: %{public}s", function,
                              launchAgentBundleName(kind));
        return;
    }
    const Platform::Result<void> removed = m_environment.folderOperations.removeTree(QDir::cleanPath(bundle));
    if (removed)
        launchAgentLog().info("🕶️ %{public}s > Agent bundle removed: %{public}s", function, fileURLText(bundle));
    else
        reportLaunchAgentError(removed.error().description(),
                               QStringLiteral("🕶️ Could not delete agent bundle in application support"));
}

}  // namespace Orthova
