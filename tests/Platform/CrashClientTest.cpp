#include "Platform/CrashReporter/CrashClient.h"
#include "Platform/CrashReporter/CrashHandler.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "support/ChildProcess.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <thread>

using namespace Platform;
using namespace std::chrono_literals;
using TestSupport::runToCompletion;
using TestSupport::ScriptedServer;
using TestSupport::waitUntil;

namespace {

// Installs the handler over the folder given and crashes.
const bool crashRegistered = TestSupport::registerChildMode("crash", [](const QStringList &arguments) {
    installCrashHandler(arguments.value(0));
    std::raise(SIGSEGV);
    return 0;
});

class CrashClientTest : public testing::Test {
protected:
    CrashClientTest() { server.script("/crash/report", {{200, {}, "{}"}}); }

    std::shared_ptr<CrashClient> start(std::function<bool(const CrashEvent &)> beforeSend = {},
                                       QString pendingFolder = {}) {
        CrashClientOptions options;
        options.endpoint = server.baseURL();
        options.key = QStringLiteral("crash-key");
        options.enableCrashHandler = false;
        options.pendingFolder = std::move(pendingFolder);
        options.beforeSend = std::move(beforeSend);
        return CrashClient::start(options);
    }

    std::vector<nlohmann::json> reports() const {
        std::vector<nlohmann::json> all;
        for (const auto &request : server.requests())
            all.push_back(nlohmann::json::parse(request.body));
        return all;
    }

    ScriptedServer server;
};

TEST_F(CrashClientTest, AReportCarriesTheScopeTheUserAndTheError) {
    const auto client = start();
    client->setContext(QStringLiteral("Error"), {{"Summary", "It failed"}});
    client->setUser(QStringLiteral("42"));
    client->captureError(PlatformError(QStringLiteral("Test.Domain"), 7, {{"reason", nlohmann::json("Other")}}));
    client->setUser(std::nullopt);
    client->captureMessage(QStringLiteral("NoLibraryFolder"));
    runToCompletion(client->flush(5s));

    ASSERT_EQ(reports().size(), 2u);
    EXPECT_EQ(server.requests()[0].header("X-Orthova-Key"), "crash-key");
    // Both uploads run at once, so they may arrive in either order.
    const bool errorFirst = reports()[0].contains("error");
    const nlohmann::json error = reports()[errorFirst ? 0 : 1];
    EXPECT_EQ(error["contexts"]["Error"]["Summary"], "It failed");
    EXPECT_EQ(error["user"]["id"], "42");
    EXPECT_EQ(error["error"]["domain"], "Test.Domain");
    EXPECT_EQ(error["error"]["code"], 7);
    EXPECT_EQ(error["error"]["userInfo"]["reason"], "Other");
    const nlohmann::json message = reports()[errorFirst ? 1 : 0];
    EXPECT_EQ(message["message"], "NoLibraryFolder");
    EXPECT_TRUE(message["user"].is_null());
    EXPECT_FALSE(message.contains("error"));
}

TEST_F(CrashClientTest, TheFilterAndClosingDropReports) {
    const auto client = start([](const CrashEvent &event) { return !event.message || *event.message != "drop"; });
    client->captureMessage(QStringLiteral("drop"));
    client->captureMessage(QStringLiteral("keep"));
    client->close();
    client->captureMessage(QStringLiteral("after close"));
    runToCompletion(client->flush(5s));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0]["message"], "keep");
}

TEST_F(CrashClientTest, CapturesFromManyThreadsAllArrive) {
    const auto client = start();
    std::vector<std::thread> threads;
    for (int index = 0; index < 8; ++index) {
        threads.emplace_back([&client, index] {
            client->setContext(QStringLiteral("Thread"), {{"index", index}});
            client->captureError(std::runtime_error("thread " + std::to_string(index)));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    ASSERT_TRUE(waitUntil([&] { return server.count("/crash/report") == 8; }));
    runToCompletion(client->flush(5s));
    EXPECT_EQ(client->reportsInFlight(), 0);
}

TEST_F(CrashClientTest, FlushGivesUpAtItsTimeout) {
    server.script("/crash/report", {{200, {}, "{}", 1h}});
    const auto client = start();
    client->captureMessage(QStringLiteral("slow"));
    runToCompletion(client->flush(100ms));
    EXPECT_EQ(client->reportsInFlight(), 1);
    // The report still leaves once the answer comes.
    server.releaseHeldReplies();
    EXPECT_TRUE(waitUntil([&] { return client->reportsInFlight() == 0; }, 30s));
    EXPECT_EQ(server.count("/crash/report"), 1);
}

TEST_F(CrashClientTest, ACrashLeavesOnePendingReportThatTheNextStartSends) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TestSupport::runChild(QStringLiteral("crash"), {folder.path()});

    const std::vector<PendingCrashReport> pending = pendingCrashReports(folder.path());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].signal, SIGSEGV);
    EXPECT_GT(pending[0].time, 0);
    EXPECT_FALSE(pending[0].backtrace.empty());

    const auto client = start({}, folder.path());
    runToCompletion(client->flush(5s));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0]["signal"], SIGSEGV);
    EXPECT_TRUE(pendingCrashReports(folder.path()).empty());
}

}  // namespace
