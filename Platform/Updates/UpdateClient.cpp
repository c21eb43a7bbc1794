#include "Platform/Updates/UpdateClient.h"

#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLRequest.h"
#include "Platform/Network/URLResponse.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Tasks/Background.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Updates/UpdateArchive.h"
#include "Platform/Updates/UpdateSignature.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace Platform {

namespace {
const Logger &updateClientLog() { return platformLogger(u"UpdateClient"); }

// Whether a feed or package address may be loaded: only https, or http on a loopback host.
Result<void> updateClientAddressCheck(const QUrl &address) {
    return ServiceAddress::check(QStringLiteral("update_feed_url"), address.toString());
}

// Digest and signature first; only then is anything unpacked. Blocking.
Result<void> updateClientVerifyAndUnpack(const UpdateItem &item, const QString &publicKey, const QString &package,
                                         const QString &staged) {
    const Result<QString> digest = sha256OfFile(package);
    if (!digest)
        return digest.error();
    if (*digest != item.sha256)
        return Failure(QStringLiteral("digest mismatch"));
    if (!isValidUpdateSignature(publicKey, item.signedText(), item.signature))
        return Failure(QStringLiteral("invalid signature"));
    return unpackUpdateArchive(package, staged);
}

QCoro::Task<void> updateClientScheduledChecks(QPointer<UpdateClient> client, CancellationToken token) {
    using namespace std::chrono_literals;
    try {
        co_await sleepFor(60s, token);
        while (client) {
            co_await client->checkForUpdatesInBackground();
            co_await sleepFor(24h, token);
        }
    } catch (const CancellationError &) {}
}
}  // namespace

UpdateClient::UpdateClient(UpdateClientEnvironment environment, UpdateClientDelegate &delegate, QObject *parent)
    : QObject(parent),
      m_environment(std::move(environment)),
      m_delegate(delegate),
      m_session(std::make_unique<URLSession>()) {}

UpdateClient::~UpdateClient() { m_scheduled.cancel(); }

std::unique_ptr<UpdateClient> UpdateClient::make(UpdateClientEnvironment environment, UpdateClientDelegate &delegate) {
    if (environment.publicKey.isEmpty()) {
        updateClientLog().error("💾 %s > no update key > updates disabled", "UpdateClient::make()");
        return nullptr;
    }
    return std::make_unique<UpdateClient>(std::move(environment), delegate);
}

QString UpdateClient::stagedPath(const UpdateItem &item) const {
    const QFileInfo install(m_environment.installPath);
    return install.dir().filePath(u'.' + install.fileName() + QStringLiteral(".update-") + item.build);
}

QCoro::Task<std::optional<UpdateItem>> UpdateClient::findOffer() {
    const QUrl feedURL = m_environment.feedURL;
    if (const Result<void> accepted = updateClientAddressCheck(feedURL); !accepted) {
        updateClientLog().error("💾 %s > feed refused: %{public}s", "findOffer()", accepted.error().description());
        co_return std::nullopt;
    }
    QPointer<UpdateClient> self(this);
    QByteArray body;
    try {
        body = (co_await m_session->data(URLRequest(feedURL))).data;
    } catch (const URLError &error) {
        updateClientLog().error("💾 %s > feed not loaded: %{public}@", "findOffer()", error.description());
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    std::vector<UpdateItem> items;
    try {
        items = decodeUpdateFeed(body, feedURL);
    } catch (const DecodingError &error) {
        updateClientLog().error("💾 %s > feed not decoded: %{public}@", "findOffer()", error.description());
        co_return std::nullopt;
    }
    std::optional<UpdateItem> offer =
        newestOffer(items, m_environment.runningVersion, m_environment.runningBuild, m_delegate.allowedChannels());
    if (!offer)
        updateClientLog().info("💾 %s > nothing newer than %s (%s) on an allowed channel", "findOffer()",
                               m_environment.runningVersion, m_environment.runningBuild);
    co_return offer;
}

QCoro::Task<std::optional<UpdateItem>> UpdateClient::reportOffer() {
    QPointer<UpdateClient> self(this);
    std::optional<UpdateItem> offer = co_await findOffer();
    if (!self)
        co_return std::nullopt;
    if (offer)
        m_delegate.didFindValidUpdate(*offer);
    else
        m_delegate.didNotFindUpdate();
    co_return offer;
}

QCoro::Task<void> UpdateClient::checkForUpdateInformation() {
    if (m_sessionInProgress)
        co_return;
    QPointer<UpdateClient> self(this);
    m_sessionInProgress = true;
    co_await reportOffer();
    if (self)
        m_sessionInProgress = false;
}

QCoro::Task<void> UpdateClient::checkForUpdatesInBackground() {
    if (m_sessionInProgress)
        co_return;
    QPointer<UpdateClient> self(this);
    m_sessionInProgress = true;
    const std::optional<UpdateItem> offer = co_await reportOffer();
    if (self && offer) {
        if (m_staged && *m_staged == *offer)
            announceInstallOnQuit(*offer);
        else if (m_automaticallyDownloads)
            co_await downloadAndStage(*offer);
    }
    if (self)
        m_sessionInProgress = false;
}

void UpdateClient::announceInstallOnQuit(const UpdateItem &item) {
    if (!m_installsOnQuit) {
        m_installsOnQuit = true;
        if (QCoreApplication *application = QCoreApplication::instance())
            connect(application, &QCoreApplication::aboutToQuit, this, [this] { installStagedUpdate(); });
    }
    const QPointer<UpdateClient> self(this);
    if (m_delegate.willInstallUpdateOnQuit(item, [self] {
            if (self)
                self->installNowAndRelaunch();
        }))
        updateClientLog().info("💾 %s > the owner installs %s", "announceInstallOnQuit()", item.version);
}

QCoro::Task<void> UpdateClient::downloadAndStage(UpdateItem item) {
    QPointer<UpdateClient> self(this);
    const QString installFolder = QFileInfo(m_environment.installPath).absolutePath();
    const QString package =
        QDir(m_environment.downloadFolder).filePath(QStringLiteral("update-%1.tar.gz").arg(item.build));
    m_delegate.willDownloadUpdate(item);
    if (!m_environment.isWritable(installFolder) || !m_environment.isWritable(m_environment.installPath)) {
        stageFailed(item, package, QStringLiteral("install folder not writable"));
        co_return;
    }
    if (const Result<void> accepted = updateClientAddressCheck(item.url); !accepted) {
        stageFailed(item, package, accepted.error().description());
        co_return;
    }
    if (!QDir().mkpath(m_environment.downloadFolder)) {
        stageFailed(item, package, QStringLiteral("download folder not writable"));
        co_return;
    }
    try {
        const URLSession::DownloadResult downloaded =
            co_await m_session->download(URLRequest(item.url), package, std::min(item.size, largestPackageBytes));
        if (!self)
            co_return;
        const auto *http = dynamic_cast<const HTTPURLResponse *>(downloaded.response.get());
        if (http && http->statusCode() != 200) {
            stageFailed(item, package, QStringLiteral("HTTP status %1").arg(http->statusCode()));
            co_return;
        }
    } catch (const URLError &error) {
        if (self)
            stageFailed(item, package, error.description());
        co_return;
    }

    // A copy staged earlier for this build, say by a run that ended before the quit, goes first.
    const QString staged = stagedPath(item);
    if (!m_environment.folderOperations.removeTree(staged)) {
        stageFailed(item, package, QStringLiteral("cannot clear %1").arg(staged));
        co_return;
    }
    auto verify = [item, key = m_environment.publicKey, package, staged] {
        return updateClientVerifyAndUnpack(item, key, package, staged);
    };
    Result<void> verified = co_await runInBackground(std::move(verify));
    if (!self)
        co_return;
    if (verified)
        verified = m_environment.stagedCopyCheck(staged, item);
    if (!verified) {
        stageFailed(item, package, verified.error().description());
        co_return;
    }
    QFile::remove(package);
    // An older update staged before this one is replaced by it.
    if (m_staged && stagedPath(*m_staged) != staged)
        (void)m_environment.folderOperations.removeTree(stagedPath(*m_staged));
    m_staged = item;
    updateClientLog().info("💾 %s > %s (%s) staged in %{public}s", "downloadAndStage()", item.version, item.build,
                           staged);
    m_delegate.didDownloadUpdate(item);
    announceInstallOnQuit(item);
}

void UpdateClient::stageFailed(const UpdateItem &item, const QString &package, const QString &reason) {
    updateClientLog().error("💾 %s > %s (%s) not staged: %{public}s", "downloadAndStage()", item.version, item.build,
                            reason);
    QFile::remove(package);
    (void)m_environment.folderOperations.removeTree(stagedPath(item));
    m_delegate.didFailToDownloadUpdate(item, reason);
}

bool UpdateClient::installStagedUpdate() {
    if (!m_staged)
        return false;
    const UpdateItem item = *std::exchange(m_staged, std::nullopt);
    const QString staged = stagedPath(item);
    m_delegate.willInstallUpdate(item);
    const std::optional<FolderReplacementFailure> failure =
        replaceFolder(staged, m_environment.installPath, m_environment.folderOperations);
    (void)m_environment.folderOperations.removeTree(staged);
    if (failure) {
        updateClientLog().error("💾 %s > %s not installed: %{public}s", "installStagedUpdate()", item.version,
                                failure->description());
        return false;
    }
    updateClientLog().info("💾 %s > installed %s (%s)", "installStagedUpdate()", item.version, item.build);
    return true;
}

void UpdateClient::installNowAndRelaunch() {
    if (!installStagedUpdate())
        return;
    // The new copy starts once this process has ended, so that it finds the guard free.
    const Result<qint64> started =
        m_environment.launch(QDir(m_environment.installPath).filePath(m_environment.executableName),
                             {QStringLiteral("--wait-for-pid"), QString::number(m_environment.processID)});
    if (!started)
        updateClientLog().error("💾 %s > relaunch failed: %{public}@", "installNowAndRelaunch()",
                                started.error().description());
    m_environment.exitProcess(0);
}

void UpdateClient::startScheduledChecks() {
    startOnMainActor([client = QPointer<UpdateClient>(this), token = m_scheduled.token()] {
        return updateClientScheduledChecks(client, token);
    });
}

}  // namespace Platform

#include "moc_UpdateClient.cpp"
