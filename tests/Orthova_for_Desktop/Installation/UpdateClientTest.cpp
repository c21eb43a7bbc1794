#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/Installation/DesktopUpdateClient.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Updates/UpdateClient.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using TestSupport::runToCompletion;

namespace {

// An Ed25519 key pair made for the test.
class UpdateTestKey {
public:
    UpdateTestKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~UpdateTestKey() { EVP_PKEY_free(m_key); }
    UpdateTestKey(const UpdateTestKey &) = delete;
    UpdateTestKey &operator=(const UpdateTestKey &) = delete;

    QString publicKey() const {
        unsigned char *der = nullptr;
        const int length = i2d_PUBKEY(m_key, &der);
        const QString text = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), length).toBase64());
        OPENSSL_free(der);
        return text;
    }
    QByteArray sign(const QByteArray &message) const {
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key);
        QByteArray signature(64, '\0');
        std::size_t length = 64;
        EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(message.constData()), std::size_t(message.size()));
        EVP_MD_CTX_free(context);
        return signature;
    }

private:
    EVP_PKEY *m_key;
};

struct ArchiveEntry {
    QString name;
    mode_t type = AE_IFREG;
    QByteArray content = {};
    QString linkTarget = {};
};

QByteArray infoJson(const char *version, const char *build, const QString &identifier = appBundleIdentifier()) {
    return QByteArray::fromStdString(nlohmann::json{
        {"CFBundleIdentifier", identifier.toStdString()},
        {"CFBundleName", "Orthova for Desktop"},
        {"CFBundleShortVersionString", version},
        {"CFBundleVersion", build}}.dump());
}

void writeTarball(const QString &path, const std::vector<ArchiveEntry> &entries) {
    struct archive *writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_pax_restricted(writer);
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const ArchiveEntry &item : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.toUtf8().constData());
        archive_entry_set_filetype(entry, item.type);
        archive_entry_set_perm(entry, item.type == AE_IFDIR ? 0755 : 0644);
        if (item.type == AE_IFLNK)
            archive_entry_set_symlink(entry, item.linkTarget.toUtf8().constData());
        if (item.type == AE_IFREG)
            archive_entry_set_size(entry, item.content.size());
        archive_write_header(writer, entry);
        if (item.type == AE_IFREG)
            archive_write_data(writer, item.content.constData(), std::size_t(item.content.size()));
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

std::vector<ArchiveEntry> bundleEntries(const char *version = "9.9.9", const char *build = "5") {
    return {{QStringLiteral("Orthova for Desktop/"), AE_IFDIR},
            {QStringLiteral("Orthova for Desktop/Info.json"), AE_IFREG, infoJson(version, build)},
            {QStringLiteral("Orthova for Desktop/orthova"), AE_IFREG, "#!/bin/sh\n"},
            {QStringLiteral("Orthova for Desktop/Resources/"), AE_IFDIR},
            {QStringLiteral("Orthova for Desktop/Resources/icon"), AE_IFLNK, {}, QStringLiteral("../orthova")}};
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecordingUpdateDelegate final : public UpdateClientDelegate {
public:
    void didFindValidUpdate(const UpdateItem &item) override {
        events << QStringLiteral("found ") + item.displayVersionString();
    }
    void didNotFindUpdate() override { events << QStringLiteral("none"); }
    void willDownloadUpdate(const UpdateItem &) override { events << QStringLiteral("download"); }
    void didDownloadUpdate(const UpdateItem &) override { events << QStringLiteral("downloaded"); }
    void didFailToDownloadUpdate(const UpdateItem &, const QString &error) override {
        events << QStringLiteral("failed ") + error;
    }
    void willInstallUpdate(const UpdateItem &) override { events << QStringLiteral("install"); }
    bool willInstallUpdateOnQuit(const UpdateItem &, std::function<void()> immediateInstall) override {
        events << QStringLiteral("on quit");
        if (!installImmediately)
            return false;
        immediateInstall();
        return true;
    }
    QStringList allowedChannels() override { return channels; }

    QStringList events;
    QStringList channels;
    bool installImmediately = false;
};

}  // namespace

class UpdateClientTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(installPath()));
        ASSERT_TRUE(QDir().mkpath(updatesFolder()));
        QFile info(installPath() + QStringLiteral("/Info.json"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(infoJson("1.0", "1"));
    }

    QString installPath() const { return root.filePath(QStringLiteral("Applications/Orthova for Desktop")); }
    QString updatesFolder() const { return root.filePath(QStringLiteral("updates")); }
    QString stagedPath(const char *build = "5") const {
        return root.filePath(QStringLiteral("Applications/.Orthova for Desktop.update-%1").arg(QLatin1String(build)));
    }

    // Packs entries, and lists the package in the feed signed by signer (the client's key by
    // default) as the item's fields say.
    nlohmann::json publish(const std::vector<ArchiveEntry> &entries, nlohmann::json item = nlohmann::json::object(),
                           const UpdateTestKey *signer = nullptr) {
        const QString name = QStringLiteral("package-%1.tar.gz").arg(++m_packages);
        const QString path = QDir(updatesFolder()).filePath(name);
        writeTarball(path, entries);
        const QByteArray bytes = readAll(path);
        UpdateItem signedItem;
        signedItem.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        signedItem.version = QString::fromStdString(item.value("version", "9.9.9"));
        signedItem.build = QString::fromStdString(item.value("build", "5"));
        if (item.contains("channel"))
            signedItem.channel = QString::fromStdString(item["channel"].get<std::string>());
        const QByteArray signature = (signer ? *signer : key).sign(signedItem.signedText());
        nlohmann::json published = {{"version", signedItem.version.toStdString()},
                                    {"build", signedItem.build.toStdString()},
                                    {"url", name.toStdString()},
                                    {"size", bytes.size()},
                                    {"sha256", signedItem.sha256.toStdString()},
                                    {"signature", signature.toBase64().toStdString()}};
        if (signedItem.channel)
            published["channel"] = signedItem.channel->toStdString();
        m_feed["items"].push_back(published);
        return published;
    }
    nlohmann::json m_feedForTest() const { return m_feed; }
    // Replaces the feed, also while the server runs: it reads the file at every request.
    void setFeed(nlohmann::json feed) {
        m_feed = std::move(feed);
        writeFeed();
    }
    void writeFeed() {
        QFile feed(QDir(updatesFolder()).filePath(QStringLiteral("feed.json")));
        ASSERT_TRUE(feed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        feed.write(QByteArray::fromStdString(m_feed.dump()));
    }

    // Serves the published feed and makes a client for a running 1.0 (1).
    void startClient() {
        writeFeed();
        server = std::make_unique<LocalBackend::LocalBackendServer>(LocalBackend::LocalBackendServer::Options{
            0,
            root.filePath(QStringLiteral("data")),
            {{"grammar", {{"enabled", false}}}, {"updates", {{"folder", updatesFolder().toStdString()}}}}});
        ASSERT_TRUE(server->start());
        client = UpdateClient::make(environment(), delegate);
        ASSERT_TRUE(client);
    }
    UpdateClientEnvironment environment() {
        UpdateClientEnvironment environment;
        environment.feedURL = server->baseURL().resolved(QUrl(QStringLiteral("updates/feed.json")));
        environment.publicKey = key.publicKey();
        environment.runningVersion = QStringLiteral("1.0");
        environment.runningBuild = QStringLiteral("1");
        environment.installPath = installPath();
        environment.executableName = QStringLiteral("orthova");
        environment.downloadFolder = root.filePath(QStringLiteral("cache/Orthova/Updates"));
        environment.stagedCopyRefusal = &stagedBundleRefusal;
        environment.isWritable = [this](const QString &) { return writable; };
        environment.folderOperations = folderOperations;
        environment.launch = [this](const QString &program, const QStringList &arguments) -> Result<qint64> {
            launched << program + u' ' + arguments.join(u' ');
            return qint64(4242);
        };
        environment.exitProcess = [this](int status) { exits.push_back(status); };
        environment.processID = 77;
        return environment;
    }
    bool nothingLeftBehind() const {
        return !QFileInfo::exists(stagedPath()) &&
               QDir(root.filePath(QStringLiteral("cache/Orthova/Updates"))).isEmpty(QDir::Files | QDir::NoDotAndDotDot);
    }

    QTemporaryDir root;
    UpdateTestKey key;
    RecordingUpdateDelegate delegate;
    FolderOperations folderOperations = FolderOperations::real();
    bool writable = true;
    QStringList launched;
    std::vector<int> exits;
    std::unique_ptr<LocalBackend::LocalBackendServer> server;
    std::unique_ptr<UpdateClient> client;

private:
    nlohmann::json m_feed = {{"items", nlohmann::json::array()}};
    int m_packages = 0;
};

TEST_F(UpdateClientTest, DownloadsVerifiesAndStagesANewerReleaseThenSwapsItInAtQuit) {
    publish(bundleEntries());
    publish(bundleEntries("9.9.8", "4"), {{"version", "9.9.8"}, {"build", "4"}});
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events, (QStringList{"found 9.9.9", "download", "downloaded", "on quit"}));
    EXPECT_FALSE(client->sessionInProgress());
    EXPECT_TRUE(readAll(stagedPath() + QStringLiteral("/Info.json")).contains("9.9.9"));
    EXPECT_EQ(QFileInfo(stagedPath() + QStringLiteral("/Resources/icon")).symLinkTarget(),
              QFileInfo(stagedPath() + QStringLiteral("/orthova")).absoluteFilePath());
    EXPECT_TRUE(readAll(installPath() + QStringLiteral("/Info.json")).contains("1.0"));

    // A later check of the same offer announces the staged copy again, without a download.
    delegate.events.clear();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events, (QStringList{"found 9.9.9", "on quit"}));

    ASSERT_TRUE(client->installStagedUpdate());
    EXPECT_TRUE(readAll(installPath() + QStringLiteral("/Info.json")).contains("9.9.9"));
    EXPECT_TRUE(nothingLeftBehind());
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(UpdateClientTest, TheImmediateInstallReplacesRelaunchesAndExits) {
    publish(bundleEntries());
    delegate.installImmediately = true;
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_TRUE(readAll(installPath() + QStringLiteral("/Info.json")).contains("9.9.9"));
    EXPECT_EQ(launched, QStringList{installPath() + QStringLiteral("/orthova --wait-for-pid 77")});
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(UpdateClientTest, TheProbeReportsWithoutDownloading) {
    publish(bundleEntries());
    startClient();
    runToCompletion(client->checkForUpdateInformation());
    EXPECT_EQ(delegate.events, QStringList{"found 9.9.9"});
    EXPECT_FALSE(QFileInfo::exists(stagedPath()));
}

TEST_F(UpdateClientTest, ATamperedPackageIsNotStaged) {
    publish(bundleEntries());
    const QString package = QDir(updatesFolder()).filePath(QStringLiteral("package-1.tar.gz"));
    QByteArray bytes = readAll(package);
    bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 1);
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    startClient();
    LogCapture log({.category = QStringLiteral("UpdateClient")});
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events, (QStringList{"found 9.9.9", "download", "failed digest mismatch"}));
    EXPECT_TRUE(nothingLeftBehind());
    EXPECT_EQ(log.lines().filter(QStringLiteral("not staged")).size(), 1);
    EXPECT_FALSE(client->installStagedUpdate());
}

TEST_F(UpdateClientTest, AWronglySignedPackageIsNotStaged) {
    const UpdateTestKey stranger;
    publish(bundleEntries(), nlohmann::json::object(), &stranger);
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events, (QStringList{"found 9.9.9", "download", "failed invalid signature"}));
    EXPECT_TRUE(nothingLeftBehind());
}

TEST_F(UpdateClientTest, OffersOnlyNewerItemsOnAllowedChannels) {
    publish(bundleEntries("9.9.9", "5"), {{"channel", "beta"}});
    publish(bundleEntries("1.0", "1"), {{"version", "1.0"}, {"build", "1"}});
    publish(bundleEntries("0.9", "7"), {{"version", "0.9"}, {"build", "7"}});
    startClient();
    runToCompletion(client->checkForUpdateInformation());
    EXPECT_EQ(delegate.events, QStringList{"none"});
    delegate.channels = {QStringLiteral("beta")};
    runToCompletion(client->checkForUpdateInformation());
    EXPECT_EQ(delegate.events, (QStringList{"none", "found 9.9.9"}));
}

TEST_F(UpdateClientTest, ABuildNumberAloneMakesANewerItem) {
    const std::vector<UpdateItem> items =
        decodeUpdateFeed(R"({"items":[{"version":"1.0","build":"2","url":"a.tar.gz","size":1,"sha256":")" +
                             QByteArray(64, 'a') + R"(","signature":")" + QByteArray(64, '\0').toBase64() + R"("}]})",
                         QUrl(QStringLiteral("https://host.example/updates/feed.json")));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].url, QUrl(QStringLiteral("https://host.example/updates/a.tar.gz")));
    EXPECT_TRUE(newestOffer(items, QStringLiteral("1.0.0"), QStringLiteral("1"), {}));
    EXPECT_FALSE(newestOffer(items, QStringLiteral("1.0"), QStringLiteral("2"), {}));
    EXPECT_FALSE(newestOffer(items, QStringLiteral("1.0.1"), QStringLiteral("1"), {}));
}

TEST_F(UpdateClientTest, RefusedArchivesAreNotStaged) {
    const QString top = QStringLiteral("Orthova for Desktop/");
    const struct {
        const char *name;
        ArchiveEntry extra;
    } cases[] = {
        {"dot-dot", {top + QStringLiteral("../escape"), AE_IFREG, "x"}},
        {"absolute", {QStringLiteral("/tmp/escape"), AE_IFREG, "x"}},
        {"link out", {top + QStringLiteral("out"), AE_IFLNK, {}, QStringLiteral("../../etc")}},
        {"absolute link", {top + QStringLiteral("out"), AE_IFLNK, {}, QStringLiteral("/etc")}},
        {"device node", {top + QStringLiteral("null"), AE_IFCHR}},
        {"fifo", {top + QStringLiteral("pipe"), AE_IFIFO}},
        {"second top folder", {QStringLiteral("Other/x"), AE_IFREG, "x"}},
        {"another program", {top + QStringLiteral("Info.json"), AE_IFREG, infoJson("9.9.9", "5", "org.other")}},
        {"another version", {top + QStringLiteral("Info.json"), AE_IFREG, infoJson("9.9.8", "5")}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        std::vector<ArchiveEntry> entries = bundleEntries("9.9.9", "5");
        if (QString::fromLatin1(entry.name).startsWith(QStringLiteral("another")))
            entries[1] = entry.extra;
        else
            entries.push_back(entry.extra);
        publish(entries);
    }
    // Every package lists as 9.9.9 (5); the feed offers the first, so each runs alone.
    const nlohmann::json all = m_feedForTest();
    for (std::size_t index = 0; index < all["items"].size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        setFeed({{"items", {all["items"][index]}}});
        delegate.events.clear();
        if (!server)
            startClient();
        runToCompletion(client->checkForUpdatesInBackground());
        ASSERT_EQ(delegate.events.size(), 3);
        EXPECT_TRUE(delegate.events[2].startsWith(QStringLiteral("failed "))) << delegate.events[2].toStdString();
        EXPECT_TRUE(nothingLeftBehind());
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("escape"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escape")));
    }
}

TEST_F(UpdateClientTest, AFailedSwapLeavesTheOldCopy) {
    publish(bundleEntries());
    int renames = 0;
    folderOperations.rename = [&renames](const QString &from, const QString &to) -> Result<void> {
        if (++renames == 2)
            return Failure(QStringLiteral("injected rename failure"));
        return FolderOperations::real().rename(from, to);
    };
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    ASSERT_TRUE(QFileInfo::exists(stagedPath()));
    EXPECT_FALSE(client->installStagedUpdate());
    EXPECT_TRUE(readAll(installPath() + QStringLiteral("/Info.json")).contains("1.0"));
    EXPECT_FALSE(QFileInfo::exists(stagedPath()));
}

TEST_F(UpdateClientTest, AnInstallFolderThatIsNotWritableFailsTheDownload) {
    publish(bundleEntries());
    writable = false;
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events, (QStringList{"found 9.9.9", "download", "failed install folder not writable"}));
    EXPECT_TRUE(nothingLeftBehind());
}

TEST_F(UpdateClientTest, AnOversizeDownloadOrAPlainHttpFeedElsewhereIsRefused) {
    nlohmann::json item = publish(bundleEntries());
    item["size"] = 100;
    setFeed({{"items", {item}}});
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    ASSERT_EQ(delegate.events.size(), 3);
    EXPECT_TRUE(delegate.events[2].contains(QStringLiteral("maximum size"))) << delegate.events[2].toStdString();
    EXPECT_TRUE(nothingLeftBehind());

    UpdateClientEnvironment elsewhere = environment();
    elsewhere.feedURL = QUrl(QStringLiteral("http://updates.example/feed.json"));
    LogCapture log({.category = QStringLiteral("UpdateClient")});
    const std::unique_ptr<UpdateClient> refusing = UpdateClient::make(elsewhere, delegate);
    runToCompletion(refusing->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events.back(), QStringLiteral("none"));
    EXPECT_EQ(log.lines().filter(QStringLiteral("feed refused")).size(), 1);
}

TEST_F(UpdateClientTest, WithoutAKeyThereIsNoClient) {
    startClient();
    UpdateClientEnvironment keyless = environment();
    keyless.publicKey.clear();
    LogCapture log({.category = QStringLiteral("UpdateClient")});
    EXPECT_FALSE(UpdateClient::make(keyless, delegate));
    EXPECT_EQ(log.lines(), QStringList{"💾 UpdateClient::make() > no update key > updates disabled"});
}

TEST_F(UpdateClientTest, ScheduledChecksRunAfterAMinuteAndThenDaily) {
    using namespace std::chrono_literals;
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installedClock{TaskClock::slot(), clock};
    startClient();
    client->startScheduledChecks();
    const std::string feed = "/updates/feed.json";
    QCoreApplication::processEvents();
    clock->advance(59s);
    QCoreApplication::processEvents();
    EXPECT_EQ(server->requestCount(feed), 0);
    clock->advance(1s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.events.size() == 1; }));
    EXPECT_EQ(server->requestCount(feed), 1);
    clock->advance(24h - 1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(server->requestCount(feed), 1);
    clock->advance(1s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.events.size() == 2; }));
    EXPECT_EQ(server->requestCount(feed), 2);
}
