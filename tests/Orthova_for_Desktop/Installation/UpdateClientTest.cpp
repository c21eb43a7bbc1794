#include "Orthova_for_Desktop/Installation/UpdateFeedFixture.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

using namespace Orthova;
using namespace Platform;
using TestSupport::runToCompletion;

namespace {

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

class UpdateClientTest : public UpdateFeedFixture {
protected:
    // Serves the published feed and makes a client for a running 1.0 (1).
    void startClient() {
        startServer();
        client = UpdateClient::make(environment(), delegate);
        ASSERT_TRUE(client);
    }

    RecordingUpdateDelegate delegate;
    std::unique_ptr<UpdateClient> client;
};

TEST_F(UpdateClientTest, DownloadsVerifiesAndStagesANewerReleaseThenSwapsItInAtQuit) {
    publish(bundleEntries());
    publish(bundleEntries("9.9.8", "4"), {{"version", "9.9.8"}, {"build", "4"}});
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events, (QStringList{"found 9.9.9", "download", "downloaded", "on quit"}));
    EXPECT_FALSE(client->sessionInProgress());
    EXPECT_TRUE(readUpdateFile(stagedPath() + QStringLiteral("/Info.json")).contains("9.9.9"));
    EXPECT_EQ(QFileInfo(stagedPath() + QStringLiteral("/Resources/icon")).symLinkTarget(),
              QFileInfo(stagedPath() + QStringLiteral("/orthova")).absoluteFilePath());
    EXPECT_TRUE(readUpdateFile(installPath() + QStringLiteral("/Info.json")).contains("1.0"));

    // A later check of the same offer announces the staged copy again, without a download.
    delegate.events.clear();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_EQ(delegate.events, (QStringList{"found 9.9.9", "on quit"}));

    ASSERT_TRUE(client->installStagedUpdate());
    EXPECT_TRUE(readUpdateFile(installPath() + QStringLiteral("/Info.json")).contains("9.9.9"));
    EXPECT_TRUE(nothingLeftBehind());
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(UpdateClientTest, TheImmediateInstallReplacesRelaunchesAndExits) {
    publish(bundleEntries());
    delegate.installImmediately = true;
    startClient();
    runToCompletion(client->checkForUpdatesInBackground());
    EXPECT_TRUE(readUpdateFile(installPath() + QStringLiteral("/Info.json")).contains("9.9.9"));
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
    QByteArray bytes = readUpdateFile(package);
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
    EXPECT_TRUE(readUpdateFile(installPath() + QStringLiteral("/Info.json")).contains("1.0"));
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
