#pragma once

#include "Platform/Errors/Result.h"
#include "Platform/Files/FolderReplacement.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Updates/UpdateItem.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {

class URLSession;

// What the update client tells its owner, on the main thread.
class UpdateClientDelegate {
public:
    virtual ~UpdateClientDelegate() = default;

    virtual void didFindValidUpdate(const UpdateItem &) {}
    virtual void didNotFindUpdate() {}
    virtual void willDownloadUpdate(const UpdateItem &) {}
    virtual void didDownloadUpdate(const UpdateItem &) {}
    virtual void didFailToDownloadUpdate(const UpdateItem &, const QString &) {}
    virtual void willInstallUpdate(const UpdateItem &) {}
    // The update is staged and will replace the install when the program quits. immediateInstall
    // replaces it now, relaunches and exits. True: the delegate takes care of installing.
    virtual bool willInstallUpdateOnQuit(const UpdateItem &, std::function<void()>) { return false; }
    // The channels besides the release channel that may be offered, asked at every check.
    virtual QStringList allowedChannels() { return {}; }
};

// Where the client looks, what it checks against and what it does to the machine.
struct UpdateClientEnvironment {
    // https, or http on a loopback host only.
    QUrl feedURL;
    // The base-64 DER Ed25519 key that signs the packages.
    QString publicKey;
    QString runningVersion;
    QString runningBuild;
    // The program folder an update replaces, and its executable's name in it.
    QString installPath;
    QString executableName;
    // Where packages are downloaded to.
    QString downloadFolder;
    // Whether the unpacked copy in that folder is the item's program; the failure says why not.
    std::function<Result<void>(const QString &folder, const UpdateItem &item)> stagedCopyCheck;
    std::function<bool(const QString &path)> isWritable;
    FolderOperations folderOperations;
    // Starts the program at that path, detached, with exactly these arguments.
    std::function<Result<qint64>(const QString &program, const QStringList &arguments)> launch;
    std::function<void(int status)> exitProcess;
    qint64 processID = 0;
};

// Finds the newest allowed package in a signed feed, downloads it, checks its digest and
// signature before anything is unpacked, stages it beside the install and swaps it in when the
// program quits (or at once, with a relaunch). Main thread.
class UpdateClient : public QObject {
    Q_OBJECT

public:
    // The largest package downloaded, whatever the feed says.
    static constexpr qint64 largestPackageBytes = qint64(1) << 30;

    // delegate must outlive the client.
    UpdateClient(UpdateClientEnvironment environment, UpdateClientDelegate &delegate, QObject *parent = nullptr);
    ~UpdateClient() override;

    // Nothing, after one log line, without a public key: updates are disabled then.
    static std::unique_ptr<UpdateClient> make(UpdateClientEnvironment environment, UpdateClientDelegate &delegate);

    bool automaticallyDownloadsUpdates() const { return m_automaticallyDownloads; }
    void setAutomaticallyDownloadsUpdates(bool value) { m_automaticallyDownloads = value; }

    // Looks for an offer and reports it; never downloads.
    QCoro::Task<void> checkForUpdateInformation();
    // Looks for an offer and, with automatic downloading, downloads, verifies and stages it.
    QCoro::Task<void> checkForUpdatesInBackground();
    bool sessionInProgress() const { return m_sessionInProgress; }

    // Background checks 60 s from now and then every 24 h, until the client goes.
    void startScheduledChecks();

    // The update staged to be installed at quit, if any.
    const std::optional<UpdateItem> &stagedItem() const { return m_staged; }
    // The staged folder an item unpacks to: ".<install folder name>.update-<build>" beside it.
    QString stagedPath(const UpdateItem &item) const;
    // Replaces the install with the staged update, if there is one; whether it did.
    bool installStagedUpdate();

private:
    QCoro::Task<std::optional<UpdateItem>> findOffer();
    // The offer found, after telling the delegate whether there is one.
    QCoro::Task<std::optional<UpdateItem>> reportOffer();
    QCoro::Task<void> downloadAndStage(UpdateItem item);
    // Tells the delegate that item installs at quit, offering the immediate install.
    void announceInstallOnQuit(const UpdateItem &item);
    void stageFailed(const UpdateItem &item, const QString &package, const QString &reason);
    void installNowAndRelaunch();

    UpdateClientEnvironment m_environment;
    UpdateClientDelegate &m_delegate;
    std::unique_ptr<URLSession> m_session;
    bool m_automaticallyDownloads = true;
    bool m_sessionInProgress = false;
    std::optional<UpdateItem> m_staged;
    bool m_installsOnQuit = false;
    CancellationSource m_scheduled;
};

}  // namespace Platform
