#include "Orthova_for_Desktop/Installation/DesktopInstallationController.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"
#include "Orthova_for_Desktop/Installation/impl/OtherInstances.h"
#include "Orthova_for_Desktop/InstallationShared/Quarantine.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Processes/DetachedProcess.h"
#include "Platform/Tasks/Sleep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdlib>

#include <unistd.h>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &installationLog() { return appLogger(u"InstallationController"); }

const QString executableName = QStringLiteral("orthova");
const QString productDisplayName = QStringLiteral("Orthova");

QString printedVersion(const Bundle &bundle) {
    try {
        return SemanticVersion(bundle.versionString()).description();
    } catch (const DecodingError &) {
        return QStringLiteral("unknown");
    }
}

bool installationFolderExists(const QString &path) { return QFileInfo(path).isDir(); }

CrashReportContext installationContext(const std::map<QString, QString> &values) {
    CrashReportContext context;
    for (const auto &[key, value] : values)
        context.insert(key, value);
    return context;
}
}  // namespace

InstallationError::InstallationError(QString message)
    : m_message(std::move(message)), m_text(m_message.toStdString()) {}

InstallationEnvironment InstallationEnvironment::running() {
    InstallationEnvironment environment;
    environment.runningBundle = [] { return Bundle::main(); };
    environment.folders = ApplicationsFolders::standard();
    environment.sharedCopy = QCoreApplication::arguments().contains(QStringLiteral("--install-shared"));
    environment.isWritable = [](const QString &folder) {
        return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
    };
    environment.folderOperations = FolderOperations::real();
    environment.terminateOtherInstances = &Orthova::terminateOtherInstances;
    environment.launch = &startDetachedProcess;
    environment.exitProcess = [](int status) {
        // Static objects of the toolkit may not outlive the event loop: end without them.
        ::_exit(status);
    };
    environment.processID = QCoreApplication::applicationPid();
    environment.installerVolumePath = DiskImageParser::installerVolumePath();
    return environment;
}

DesktopInstallationController::DesktopInstallationController(InstallationEnvironment environment)
    : m_environment(std::move(environment)) {}

void DesktopInstallationController::identifyUserIfInstallingFromDiskImage() {
    const QString path = m_environment.runningBundle().bundlePath();
    // Linux translocates nothing; the marker is kept for the same rule on every system.
    if (path.startsWith(m_environment.installerVolumePath) || path.contains(QLatin1String("/AppTranslocation/"))) {
        installationLog().info("📦 %s > app launch path %{public}s", "identifyUserIfInstallingFromDiskImage()", path);
        identifyUserFromDiskImage();
    } else {
        installationLog().info("📦 %s > not running from disk image > skipping identification",
                               "identifyUserIfInstallingFromDiskImage()");
    }
}

void DesktopInstallationController::identifyUserFromDiskImage() {
    installationLog().info("📦 %s", "identifyUserFromDiskImage()");
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    try {
        tracker->setDeviceID(DiskImageParser::getIdentifierFromDiskImage(m_environment.installerVolumePath,
                                                                         m_environment.diskImageSources));
    } catch (const DiskImageParserError &error) {
        using Kind = DiskImageParserError::Kind;
        switch (error.kind()) {
        case Kind::infoPlistParsingFailed:
        case Kind::noDiskImageFound:
            tracker->reportAndLogError(error, QStringLiteral("📦 Could not get installer image from hdiutil"));
            return;
        case Kind::noIdentifierFound:
            installationLog().error("📦❌ %s No identifier detected in %{public}s", "identifyUserFromDiskImage()",
                                    error.fileName());
            return;
        case Kind::invalidIdentifier:
            tracker->reportAndLogError(error, QStringLiteral("📦 Detected invalid identifier in ") + error.fileName());
            return;
        case Kind::noTimestampFound:
            tracker->reportAndLogError(error, QStringLiteral("📦 No timestamp detected in ") + error.fileName());
            return;
        case Kind::identifierExpired:
            tracker->reportAndLogError(error, QStringLiteral("📦 Token expired"));
            return;
        }
    }
}

QString DesktopInstallationController::applicationFileName() const { return Bundle::main().bundleName(); }

QString DesktopInstallationController::chosenFolder() const {
    const ApplicationsFolders &folders = m_environment.folders;
    return (m_environment.sharedCopy && !folders.local.isEmpty()) || folders.user.isEmpty() ? folders.local
                                                                                            : folders.user;
}

bool DesktopInstallationController::isLocalFolderUsable() const {
    const QString &local = m_environment.folders.local;
    return !local.isEmpty() && m_environment.isWritable(local);
}

QCoro::Task<void> DesktopInstallationController::installIfNeeded() {
    if (m_isPerformingSelfCopy) {
        installationLog().info("📦⚠️ Installation already in progress, skipping");
        co_return;
    }
    m_isPerformingSelfCopy = true;
    const Bundle running = m_environment.runningBundle();
    const QString sourcePath = running.bundlePath();
    installationLog().info(
        "📦🔄 Installation check: %{public}s\n\tversion: %{public}s\n\tbuild:%{public}ld\n\tlocation: %{public}s",
        running.bundleName(), printedVersion(running), running.buildNumber(), sourcePath);
    if (running.isInApplicationsFolder(m_environment.folders)) {
        installationLog().info("📦✨ No installation needed - already in Applications directory");
        m_isPerformingSelfCopy = false;
        co_return;
    }
    // A loose binary's folder is someone else's: only our own bundle folder is copied or removed.
    if (!running.isBundleFolder()) {
        installationLog().info("📦✨ No installation needed - not running from a bundle folder");
        m_isPerformingSelfCopy = false;
        co_return;
    }
    try {
        m_terminatedProcessIDs = co_await m_environment.terminateOtherInstances();
        if (!m_terminatedProcessIDs.isEmpty()) {
            installationLog().info(" - Terminated %{public}ld other instance(s)",
                                   qint64(m_terminatedProcessIDs.size()));
            co_await pauseFor(std::chrono::milliseconds(500));
        } else {
            installationLog().info(" - No other instances found to terminate");
        }
        QString launchPath;
        const std::optional<Bundle> existing = findExistingInstallation();
        if (!existing) {
            installationLog().info("📦 Fresh install current app");
            launchPath = co_await installApp(sourcePath, installationTargetPath());
            installationLog().info("📦✅ Fresh installed current app -> relaunching");
            trackFreshInstall();
        } else if (existing->isSameOrNewerVersion(running)) {
            installationLog().info("📦✅ Latest version is already installed at %{public}s -> launching",
                                   existing->bundlePath());
            showAlreadyUpToDateAlert();
            launchPath = existing->bundlePath();
        } else {
            installationLog().info("📦 Existing version is outdated -> installing current app");
            launchPath = co_await installApp(sourcePath, installationTargetPath());
            installationLog().info("📦✅ Updated with current app -> relaunching");
        }
        co_await Tracker::shared()->sync(std::chrono::duration<double>(2.0));
        co_await launchApp(launchPath);
        trackInstallationSucceeded();
        co_await Tracker::shared()->sync(std::chrono::duration<double>(0.5));
        installationLog().info("📦👋 Terminating %{public}s", sourcePath);
        m_environment.exitProcess(0);
    } catch (...) {
        m_isPerformingSelfCopy = false;
        throw;
    }
}

// Another user's shared copy, or one of one's own, is never the one a user installs into
// unless asked for: each user gets a copy of their own, and the newest of theirs runs.
std::optional<Bundle> DesktopInstallationController::findExistingInstallation() const {
    const QString folder = chosenFolder();
    if (folder.isEmpty())
        return std::nullopt;
    const QString path = QDir(folder).filePath(applicationFileName());
    if (installationFolderExists(path) && Bundle::at(path).isBundleFolder())
        return Bundle::at(path);
    return std::nullopt;
}

QString DesktopInstallationController::installationTargetPath() const {
    const QString name = applicationFileName();
    const ApplicationsFolders &folders = m_environment.folders;
    const QString folder = chosenFolder();
    // The shared copy goes machine-wide only where this process may write, or replaces one there.
    if (folder == folders.local && !folder.isEmpty() &&
        (installationFolderExists(QDir(folder).filePath(name)) || isLocalFolderUsable()))
        return QDir(folder).filePath(name);
    if (!folders.user.isEmpty())
        return QDir(folders.user).filePath(name);
    throw InstallationError(
        QStringLiteral("No valid Applications directory found - cannot determine installation path"));
}

QCoro::Task<QString> DesktopInstallationController::installApp(const QString &source, const QString &target) {
    installationLog().info("📦 Installing app\n - from: %{public}s\n - to: %{public}s", source, target);
    // A first install into the user's folder makes it, rather than failing into the fallback.
    const QString &user = m_environment.folders.user;
    if (!user.isEmpty() && QFileInfo(target).path() == QDir::cleanPath(user) && !QFileInfo::exists(user)) {
        installationLog().info("  - Creating directory: %{public}s", user);
        QDir().mkpath(user);
    }
    std::optional<InstallationError> failure;
    try {
        copyApp(source, target);
        co_return target;
    } catch (const InstallationError &error) {
        failure = error;
    }
    installationLog().error("📦⚠️ Installation to target path failed: %{public}s", failure->message());
    installationLog().info("📦🔄 Falling back to user Applications directory");
    const QString &userFolder = m_environment.folders.user;
    if (userFolder.isEmpty())
        throw InstallationError(QStringLiteral("User Applications directory not found"));
    if (!QFileInfo::exists(userFolder)) {
        installationLog().info("  - Creating directory: %{public}s", userFolder);
        if (!QDir().mkpath(userFolder))
            throw InstallationError(QStringLiteral("Could not create %1").arg(userFolder));
    }
    const QString fallback = QDir(userFolder).filePath(applicationFileName());
    copyApp(source, fallback);
    co_return fallback;
}

void DesktopInstallationController::copyApp(const QString &source, const QString &target) {
    const std::map<QString, QString> context{
        {QStringLiteral("operation"), QStringLiteral("install_app")},
        {QStringLiteral("source_path"), source},
        {QStringLiteral("target_path"), target},
    };
    if (QFileInfo::exists(target))
        installationLog().info("\t - Removing existing app at target location");
    if (const std::optional<FolderReplacementFailure> failure =
            replaceFolder(source, target, m_environment.folderOperations)) {
        const InstallationError error(failure->reason);
        reportError(error,
                    failure->step == FolderReplacementStep::moveAside
                        ? QStringLiteral("📦 Installation failed — Could not remove existing app")
                        : QStringLiteral("📦 Installation failed — Could not copy"),
                    context);
        throw error;
    }
    installationLog().info("\t - Copy completed successfully");
    if (m_environment.folderOperations.removeTree(source))
        installationLog().info("\t - Removed source item successfully");
    else
        installationLog().error("\t - Could not delete source file (probably running from DMG)");
    if (QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther))
        installationLog().info("\t - Updated attributes successfully");
    else
        installationLog().error("\t - Could not set permissions on installed app");
    removeQuarantine(target);
}

void DesktopInstallationController::removeQuarantine(const QString &path) {
    try {
        removeQuarantineAttribute(path);
    } catch (const std::exception &error) {
        reportError(
            error, QStringLiteral("Quarantine removal failed"),
            {{QStringLiteral("operation"), QStringLiteral("remove_quarantine")}, {QStringLiteral("path"), path}});
    }
}

QCoro::Task<void> DesktopInstallationController::launchApp(const QString &path) {
    installationLog().info("📦🚀 Launching app from Applications directory: %{public}s", path);
    PerformanceTimer timer;
    // The path goes as one argument: no shell reads it. The installed copy starts once this one
    // and those asked to quit have ended, so that it finds the guard free.
    QStringList arguments{QStringLiteral("--wait-for-pid"), QString::number(m_environment.processID)};
    for (const qint64 pid : m_terminatedProcessIDs)
        arguments << QStringLiteral("--wait-for-pid") << QString::number(pid);
    const Result<qint64> started = m_environment.launch(QDir(path).filePath(executableName), arguments);
    if (!started) {
        const InstallationError error(started.error().description());
        reportError(
            error, QStringLiteral("📦 Launch operation failed"),
            {{QStringLiteral("operation"), QStringLiteral("launch_app")}, {QStringLiteral("target_path"), path}});
        throw error;
    }
    installationLog().info("📦✅ Launch of %{public}s completed in %llu ms", path, timer.stop());
    co_return;
}

void DesktopInstallationController::showAlreadyUpToDateAlert() {
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = replacingPlaceholder(LocalizedText::InstallationAlreadyUpToDateTitle(), productDisplayName);
    request.informativeText =
        replacingPlaceholder(LocalizedText::InstallationAlreadyUpToDateMessage(), productDisplayName);
    request.buttons = {LocalizedText::GeneralOK()};
    AlertRunner::shared()->runModal(request);
}

void DesktopInstallationController::trackFreshInstall() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::installed_app, TrackerContext::lifecycle, false,
                                           Tracker::EventType::user, std::nullopt, {},
                                           {{QStringLiteral("version"), SystemInfoHelper::shared()->appVersion()}});
}

void DesktopInstallationController::trackInstallationSucceeded() {
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::triggered_app_install, TrackerContext::lifecycle, false, Tracker::EventType::system, std::nullopt,
        {},
        {{QStringLiteral("installation_result"), QStringLiteral("installed")},
         {QStringLiteral("message"), QStringLiteral("Installation result reported")}});
}

void DesktopInstallationController::reportError(const std::exception &error, const QString &summary,
                                                const std::map<QString, QString> &context) {
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->reportAndLogError(error, summary, std::nullopt,
                               Tracker::ReportContext{QStringLiteral("Error"), installationContext(context)});
    tracker->trackAmplitudeEvent(
        TrackerEvent::triggered_app_install, TrackerContext::lifecycle, false, Tracker::EventType::system, std::nullopt,
        {},
        {{QStringLiteral("installation_result"), QStringLiteral("error: ") + QString::fromUtf8(error.what())},
         {QStringLiteral("message"), QStringLiteral("Installation result reported")}});
}

}  // namespace Orthova
