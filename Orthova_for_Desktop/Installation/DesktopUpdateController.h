#pragma once

#include "Orthova_for_Desktop/Installation/Updater.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Platform/Errors/Result.h"
#include "Platform/Updates/UpdateClient.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// What the update controller reads of and does to the machine; tests give their own.
struct UpdateControllerEnvironment {
    // Whether updates are installed and the program restarted into them: only for a copy that
    // runs from an installed bundle folder.
    bool allowUpdateInstallation = false;
    // A copy the package manager installed (Bundle::isPackageManaged()): it never looks for or
    // installs updates of its own, and the user's check says they come through the package manager.
    bool packageManaged = false;
    // The update client reporting to delegate; nothing when the build has no update key.
    std::function<std::unique_ptr<Updater>(Platform::UpdateClientDelegate &delegate)> makeUpdater;
    // The running copy's folder and its executable's name in it.
    QString bundlePath;
    QString executableName;
    // Starts the program at that path, detached, with exactly these arguments.
    std::function<Platform::Result<qint64>(const QString &program, const QStringList &arguments)> launch;
    // Ends this process at once; never returns in the program.
    std::function<void(int status)> exitProcess;
    qint64 processID = 0;

    static UpdateControllerEnvironment running();
};

// Turns the update client's reports into the state the popover shows, runs the checks the
// user and the start-up ask for, and restarts the program into an update. Main thread.
class DesktopUpdateController final : public QObject, public UpdateController, public Platform::UpdateClientDelegate {
    Q_OBJECT

public:
    explicit DesktopUpdateController(UpdateControllerEnvironment environment = UpdateControllerEnvironment::running());
    ~DesktopUpdateController() override;

    // While set and later than now, the banner is hidden; a user check clears it.
    Platform::Published<std::optional<std::chrono::system_clock::time_point>> hideUpdateBannerUntil;

    bool shouldShowUpdateBanner() const override;
    void checkForUpdatesAndWaitForDownload() override;
    QCoro::Task<bool> checkForUpdatesAndInstallImmediately() override;
    void checkIfReadyToInstallAndRestart() override;
    void restartApp() override;

    void didFindValidUpdate(const Platform::UpdateItem &item) override;
    void didNotFindUpdate() override;
    void willDownloadUpdate(const Platform::UpdateItem &item) override;
    void didDownloadUpdate(const Platform::UpdateItem &item) override;
    void didFailToDownloadUpdate(const Platform::UpdateItem &item, const QString &error) override;
    void willInstallUpdate(const Platform::UpdateItem &item) override;
    bool willInstallUpdateOnQuit(const Platform::UpdateItem &item, std::function<void()> immediateInstall) override;
    QStringList allowedChannels() override;

private:
    QCoro::Task<void> waitForUserCheck();
    // Runs change on the main thread once the caller has returned; dropped if this goes first.
    void later(std::function<void()> change);
    void showNoUpdateAlert() const;
    void showUpdatesNotSetUpAlert() const;
    void showPackageManagedAlert() const;
    void simulateDownload();

    UpdateControllerEnvironment m_environment;
    std::unique_ptr<Updater> m_updater;
    bool m_isUserInitiatedUpdateCheck = false;
    std::optional<std::chrono::system_clock::time_point> m_immediatelyInstallDownloadedUpdateUntil;
};

}  // namespace Orthova
