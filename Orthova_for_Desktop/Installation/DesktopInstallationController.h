#pragma once

#include "Orthova_for_Desktop/Installation/DiskImageParser.h"
#include "Orthova_for_Desktop/Seams/InstallationController.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Errors/Result.h"
#include "Platform/Files/FolderReplacement.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Orthova {

// A failure of the installation that has no file-system or launch error of its own.
class InstallationError : public std::exception {
public:
    explicit InstallationError(QString message);
    const QString &message() const { return m_message; }
    QString description() const { return m_message; }
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    QString m_message;
    std::string m_text;
};

// What the installation reads of and does to the machine; tests give their own.
struct InstallationEnvironment {
    // The copy that runs.
    std::function<Bundle()> runningBundle;
    ApplicationsFolders folders;
    // The user asked for the machine-wide copy (`--install-shared`): the local folder is looked
    // at and installed into instead of the user's own.
    bool sharedCopy = false;
    // Whether this process may create entries in that folder.
    std::function<bool(const QString &folder)> isWritable;
    Platform::FolderOperations folderOperations;
    // Asks the other running copies to quit; the process ids of those asked.
    std::function<QCoro::Task<QList<qint64>>()> terminateOtherInstances;
    // Starts the program at that path, detached, with exactly these arguments.
    std::function<Platform::Result<qint64>(const QString &program, const QStringList &arguments)> launch;
    // Ends this process; never returns in the program.
    std::function<void(int status)> exitProcess;
    // This process's id, which the installed copy waits to end.
    qint64 processID = 0;
    // Where the installer image is mounted, and where the mounted images are listed.
    QString installerVolumePath;
    DiskImageSources diskImageSources;

    static InstallationEnvironment running();
};

// Installs the running bundle folder into an Applications folder and starts the installed copy.
class DesktopInstallationController final : public InstallationController {
public:
    explicit DesktopInstallationController(InstallationEnvironment environment = InstallationEnvironment::running());

    void identifyUserIfInstallingFromDiskImage() override;
    QCoro::Task<void> installIfNeeded() override;

private:
    void identifyUserFromDiskImage();
    std::optional<Bundle> findExistingInstallation() const;
    QString installationTargetPath() const;
    QCoro::Task<QString> installApp(const QString &source, const QString &target);
    void copyApp(const QString &source, const QString &target);
    void removeQuarantine(const QString &path);
    QCoro::Task<void> launchApp(const QString &path);
    void showAlreadyUpToDateAlert();
    void trackFreshInstall();
    void trackInstallationSucceeded();
    void reportError(const std::exception &error, const QString &summary, const std::map<QString, QString> &context);

    QString applicationFileName() const;
    // The folder whose copy is looked for and replaced: the user's own, the local one when the
    // shared copy was asked for.
    QString chosenFolder() const;
    // The local folder for a fresh install: only when this process may write there.
    bool isLocalFolderUsable() const;

    InstallationEnvironment m_environment;
    bool m_isPerformingSelfCopy = false;
    // The copies asked to quit, which the installed copy waits for too.
    QList<qint64> m_terminatedProcessIDs;
};

}  // namespace Orthova
