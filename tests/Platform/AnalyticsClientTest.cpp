#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/Json/Json.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryXdgHome.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;
using TestSupport::ScriptedServer;
using TestSupport::waitUntil;

namespace {

class AnalyticsClientTest : public testing::Test {
protected:
    AnalyticsClientTest() { server.script("/analytics/batch", {{200, {}, "{}"}}); }

    std::shared_ptr<AnalyticsClient> makeClient(UserDefaults *storage = nullptr) {
        AnalyticsClientConfiguration configuration;
        configuration.apiKey = QStringLiteral("test-key");
        configuration.serverURL = server.baseURL();
        configuration.retryDelay = 1ms;
        configuration.storage = storage;
        return clients.emplace_back(AnalyticsClient::make(configuration));
    }
    // An upload still on its way would outlive the test.
    void TearDown() override {
        for (const auto &client : clients)
            EXPECT_TRUE(waitUntil([&] { return client->uploadsInFlight() == 0; }));
    }

    // The items of every upload, in order.
    std::vector<nlohmann::json> items() const {
        std::vector<nlohmann::json> all;
        for (const auto &request : server.requests()) {
            const nlohmann::json batch = nlohmann::json::parse(request.body);
            for (const nlohmann::json &item : batch.at("items"))
                all.push_back(item);
        }
        return all;
    }

    ScriptedServer server;
    std::vector<std::shared_ptr<AnalyticsClient>> clients;
};

TEST_F(AnalyticsClientTest, ThirtyQueuedItemsLeaveInOneOrderedBatchWithTheKey) {
    const auto client = makeClient();
    client->setUserId(QStringLiteral("42"));
    for (int index = 0; index < 29; ++index)
        client->track(QStringLiteral("event_%1").arg(index), {{"index", index}, {"a", 1}});
    EXPECT_EQ(client->queuedCount(), 29);
    client->identify({{{"z", true}, {"b", "x"}}, {QStringLiteral("gone")}});

    ASSERT_TRUE(waitUntil([&] { return server.count("/analytics/batch") == 1 && client->uploadsInFlight() == 0; }));
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("X-Orthova-Key"), "test-key");
    const std::vector<nlohmann::json> sent = items();
    ASSERT_EQ(sent.size(), 30u);
    EXPECT_EQ(sent[0]["type"], "event");
    EXPECT_EQ(sent[0]["name"], "event_0");
    EXPECT_EQ(sent[28]["name"], "event_28");
    EXPECT_EQ(sent[0]["userId"], "42");
    EXPECT_EQ(sent[0]["deviceId"], client->deviceId().toStdString());
    EXPECT_EQ(sent[0]["sessionId"], client->sessionId());
    EXPECT_FALSE(sent[0].contains("ip_address"));
    // The sender's order of keys survives the trip.
    EXPECT_NE(requests[0].body.find(R"({"index":0,"a":1})"), std::string::npos);
    EXPECT_EQ(sent[29]["type"], "identify");
    EXPECT_EQ(sent[29]["set"], (nlohmann::json{{"z", true}, {"b", "x"}}));
    EXPECT_EQ(sent[29]["unset"], nlohmann::json::array({"gone"}));
}

TEST_F(AnalyticsClientTest, BatchesLeaveOneAfterAnotherInOrder) {
    // The first answer is slow: a second upload sent meanwhile would overtake it.
    server.script("/analytics/batch", {{200, {}, "{}", 200ms}, {200, {}, "{}"}});
    const auto client = makeClient();
    for (int index = 0; index < 60; ++index)
        client->track(QStringLiteral("event_%1").arg(index), nlohmann::ordered_json::object());
    EXPECT_EQ(client->uploadsInFlight(), 2);
    ASSERT_TRUE(waitUntil([&] { return client->uploadsInFlight() == 0; }));
    const std::vector<nlohmann::json> sent = items();
    ASSERT_EQ(sent.size(), 60u);
    for (int index = 0; index < 60; ++index)
        EXPECT_EQ(sent[index]["name"], QStringLiteral("event_%1").arg(index).toStdString());
}

TEST_F(AnalyticsClientTest, AnItemLeavesThirtySecondsAfterItWasQueued) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const auto client = makeClient();
    client->track(QStringLiteral("one"), nlohmann::ordered_json::object());
    clock->advance(29s);
    EXPECT_EQ(client->queuedCount(), 1);
    clock->advance(1s);
    EXPECT_EQ(client->queuedCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return server.count("/analytics/batch") == 1; }));
}

TEST_F(AnalyticsClientTest, ANewSessionStartsAfterFiveQuietMinutes) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const auto client = makeClient();
    const qint64 first = client->sessionId();
    client->track(QStringLiteral("a"), nlohmann::ordered_json::object());
    clock->advance(5min);
    client->track(QStringLiteral("b"), nlohmann::ordered_json::object());
    EXPECT_EQ(client->sessionId(), first);
    clock->advance(5min + 1ms);
    client->track(QStringLiteral("c"), nlohmann::ordered_json::object());
    EXPECT_EQ(client->sessionId(), first + (10min + 1ms).count());
}

TEST_F(AnalyticsClientTest, AFailingUploadIsTriedSixMoreTimesThenDroppedAndLogged) {
    server.script("/analytics/batch", {{503, {}, "{}"}});
    LogCapture log({.category = "Analytics"});
    const auto client = makeClient();
    client->track(QStringLiteral("lost"), nlohmann::ordered_json::object());
    client->flush();
    ASSERT_TRUE(waitUntil([&] { return client->uploadsInFlight() == 0; }));
    EXPECT_EQ(server.count("/analytics/batch"), 7);
    EXPECT_EQ(log.lines().filter("❌ upload of analytics items dropped: status 503").size(), 1);
}

TEST_F(AnalyticsClientTest, TheDeviceIdIsKeptUntilOneIsSet) {
    TemporaryXdgHome home("XDG_CONFIG_HOME");
    auto storage = UserDefaults::open(QStringLiteral("analytics-client-test"));
    ASSERT_TRUE(storage);
    const QString generated = makeClient(storage->get())->deviceId();
    EXPECT_FALSE(generated.isEmpty());
    EXPECT_EQ(makeClient(storage->get())->deviceId(), generated);
    EXPECT_NE(makeClient()->deviceId(), generated);

    const auto client = makeClient(storage->get());
    client->setDeviceId(QStringLiteral("installer-device"));
    client->setDeviceId(QString());  // shorter than the minimum: ignored
    EXPECT_EQ(client->deviceId(), "installer-device");
}

TEST_F(AnalyticsClientTest, ClosingSendsWhatIsQueuedAndDropsLaterItems) {
    const auto client = makeClient();
    client->track(QStringLiteral("before"), nlohmann::ordered_json::object());
    client->close();
    client->track(QStringLiteral("after"), nlohmann::ordered_json::object());
    ASSERT_TRUE(waitUntil([&] { return client->uploadsInFlight() == 0 && server.count("/analytics/batch") == 1; }));
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0]["name"], "before");
}

}  // namespace
