#include "TrackerFixture.h"

#include "Orthova_for_Desktop/Seams/TrackerEvent.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QSet>
#include <QTimeZone>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;
using TestSupport::runToCompletion;

namespace {

TEST(TrackerVocabulary, EveryEventAndContextHasItsRawValue) {
    // Sent as they are: a table shorter than the cases would send empty names.
    QSet<QString> events;
    for (const TrackerEvent event : TrackerEvent::allCases())
        events.insert(event.rawValue());
    EXPECT_EQ(events.size(), 116);
    EXPECT_FALSE(events.contains(QString()));
    EXPECT_EQ(TrackerEvent(TrackerEvent::shown_account_banner).rawValue(), "shown_account_banner");
    EXPECT_EQ(TrackerEvent(TrackerEvent::show_too_many_reqeust).rawValue(), "show_too_many_reqeust");
    EXPECT_EQ(TrackerEvent(TrackerEvent::opened_onboarding_step_webextension).rawValue(),
              "opened_onboarding_step_webextension");
    EXPECT_EQ(TrackerEvent(TrackerEvent::sidebar_interaction).rawValue(), "sidebar_interaction");

    QSet<QString> contexts;
    for (const TrackerContext context : TrackerContext::allCases())
        contexts.insert(context.rawValue());
    EXPECT_EQ(contexts.size(), 34);
    EXPECT_FALSE(contexts.contains(QString()));
    EXPECT_EQ(TrackerContext(TrackerContext::accountTeaser).rawValue(), "accountTeaser");
    EXPECT_EQ(TrackerContext(TrackerContext::onboarding_step_web_extension).rawValue(),
              "onboarding_step_web_extension");
    EXPECT_EQ(TrackerContext(TrackerContext::toolbox).rawValue(), "toolbox");
}

TEST(TrackerVocabulary, EventTypesAreMadeFromTheirExactRawValue) {
    EXPECT_EQ(Tracker::EventType(Tracker::EventType::experimentExposure).rawValue(), "[TN Experiment] Exposure");
    EXPECT_EQ(Tracker::EventType::fromRawValue(u"[TN Experiment] Exposure"), Tracker::EventType::experimentExposure);
    EXPECT_EQ(Tracker::EventType::fromRawValue(u"system"), Tracker::EventType::system);
    EXPECT_EQ(Tracker::EventType::fromRawValue(u"User"), std::nullopt);
    EXPECT_EQ(Tracker::EventType::fromRawValue(u""), std::nullopt);
}

using TrackerTest = TrackerFixture;

QCoro::Task<void> syncThenMark(std::shared_ptr<AnalyticsTracker> tracker, bool *finished) {
    co_await tracker->sync(5s);
    *finished = true;
}

QCoro::Task<void> waitThenStore(std::shared_ptr<AnalyticsTracker> tracker, std::optional<bool> *ready) {
    *ready = co_await tracker->waitForSetupCompletion(1s);
}

TEST_F(TrackerTest, SixtyFourEarlyEventsLeaveInOrderBeforeTheFirstLaterOne) {
    LogCapture log({.category = "Tracker"});
    const auto tracker = makeTracker();
    for (int index = 0; index < 64; ++index)
        tracker->trackAmplitudeEvent(TrackerEvent(TrackerEvent::Case(index)), TrackerContext::lifecycle);
    tracker->trackAmplitudeEvent(TrackerEvent::launched_app, TrackerContext::lifecycle);
    EXPECT_EQ(tracker->cachedEventCount(), 64);
    EXPECT_EQ(log.lines().count(
                  "🔍 trackAmplitudeEvent(_:in:onlyOnce:type:appID:value:_:) > Amplitude cache is full, not tracking "
                  "any more events"),
              1);
    EXPECT_TRUE(log.lines().contains(
        "trackAmplitudeEvent(_:in:onlyOnce:type:appID:value:_:) > Amplitude not configured yet > caching "
        "shown_account_banner"));

    tracker->configureAmplitude();
    tracker->trackAmplitudeEvent(TrackerEvent::sidebar_interaction, std::nullopt);
    const std::vector<std::string> names = sentNames(*tracker);
    ASSERT_EQ(names.size(), 65u);
    for (int index = 0; index < 64; ++index)
        EXPECT_EQ(names[index], TrackerEvent(TrackerEvent::Case(index)).rawValue().toStdString());
    EXPECT_EQ(names[64], "sidebar_interaction");
    EXPECT_EQ(sent(*tracker)[64]["properties"]["triggeredBy"], "UNKNOWN");
}

TEST_F(TrackerTest, AnOnlyOnceEventCachedTwiceIsSentOnce) {
    const auto tracker = makeTracker();
    tracker->trackAmplitudeEvent(TrackerEvent::rated_app, TrackerContext::settings, true);
    tracker->trackAmplitudeEvent(TrackerEvent::rated_app, TrackerContext::settings, true);
    tracker->configureAmplitude();
    tracker->trackAmplitudeEvent(TrackerEvent::rated_app, TrackerContext::settings, true);
    EXPECT_EQ(sentNames(*tracker), std::vector<std::string>{"rated_app"});
    EXPECT_EQ(settings().object("sentOneTimeAmplitudeEvents").toStringList(), QStringList{"rated_app"});
}

TEST_F(TrackerTest, ADamagedOnlyOnceListCountsAsEmptyAndIsRewritten) {
    std::size_t expectedSends = 0;
    for (const QVariant &damaged : {QVariant("rated_app"), QVariant(QVariantList{"rated_app", 3})}) {
        settings().setObject("sentOneTimeAmplitudeEvents", damaged);
        const auto tracker = makeTracker();
        tracker->configureAmplitude();
        tracker->trackAmplitudeEvent(TrackerEvent::rated_app, std::nullopt, true);
        EXPECT_EQ(settings().object("sentOneTimeAmplitudeEvents").toStringList(), QStringList{"rated_app"});
        EXPECT_EQ(sentNames(*tracker).size(), ++expectedSends);
    }
}

TEST_F(TrackerTest, TheDebugSwitchSendsNothingAndLeavesTheOnlyOnceListAlone) {
    settings().setObject("debugDisableAmplitude", true);
    const auto tracker = makeTracker();
    tracker->trackAmplitudeEvent(TrackerEvent::rated_app, std::nullopt, true);
    EXPECT_EQ(tracker->cachedEventCount(), 1);
    tracker->configureAmplitude();
    EXPECT_EQ(tracker->client(), nullptr);
    tracker->trackAmplitudeEvent(TrackerEvent::rated_app, std::nullopt, true);
    EXPECT_EQ(tracker->cachedEventCount(), 0);
    EXPECT_FALSE(settings().contains("sentOneTimeAmplitudeEvents"));

    settings().setObject("debugDisableAmplitude", false);
    tracker->enableTracking();
    tracker->trackAmplitudeEvent(TrackerEvent::rated_app, std::nullopt, true);
    EXPECT_EQ(sentNames(*tracker), std::vector<std::string>{"rated_app"});
    EXPECT_EQ(settings().object("sentOneTimeAmplitudeEvents").toStringList(), QStringList{"rated_app"});
}

TEST_F(TrackerTest, EventPropertiesComeInOrderOverTheCallersOwn) {
    settings().setObject("showFloatingWidget", false);
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    tracker->trackAmplitudeEvent(TrackerEvent::clicked_hint, TrackerContext::widget, false, Tracker::EventType::system,
                                 std::nullopt, {},
                                 {{"osName", "mine"}, {"value", 1}, {"extra", "kept"}, {"empty", {}}});
    tracker->trackAmplitudeEvent(TrackerEvent::clicked_hint, std::nullopt, false, Tracker::EventType::user,
                                 std::nullopt, 5, {{"value", 1}});
    const std::vector<nlohmann::json> events = sent(*tracker);
    ASSERT_EQ(events.size(), 2u);
    const nlohmann::json first = events[0]["properties"];
    EXPECT_EQ(first["osName"], "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(first["osArch"], "x86_64");
    EXPECT_EQ(first["osVersion"], "12");
    EXPECT_EQ(first["screenCount"], 2);
    EXPECT_EQ(first["axEnabled"], true);
    EXPECT_EQ(first["isWidgetEnabled"], "False");
    EXPECT_EQ(first["derivedVersion"], "3000000");
    EXPECT_EQ(first["triggeredBy"], "widget");
    EXPECT_EQ(first["eventType"], "system");
    EXPECT_EQ(first["extra"], "kept");
    EXPECT_FALSE(first.contains("value"));
    EXPECT_FALSE(first.contains("empty"));
    EXPECT_FALSE(first.contains("active_app"));
    EXPECT_EQ(events[1]["properties"]["value"], 5);
    // The caller's keys come first, the automatic ones after in the table's order.
    const std::string body = server.requests().back().body;
    EXPECT_LT(body.find("\"extra\""), body.find("\"osArch\""));
    EXPECT_LT(body.find("\"osArch\""), body.find("\"screenCount\""));
    EXPECT_LT(body.find("\"derivedVersion\""), body.find("\"eventType\""));
}

// The uninstall helper knows no accessibility or widget state, and only the table's names.
TEST_F(TrackerTest, TheHelpersEventsCarryNoDesktopStateAndTheTablesAppName) {
    const struct {
        AnalyticsTracker::Environment::Profile profile;
        const char *activeApp;
        bool hasDesktopState;
    } cases[] = {
        {AnalyticsTracker::Environment::Profile::application, "Mail", true},
        {AnalyticsTracker::Environment::Profile::uninstallHelper, "Apple Mail", false},
    };
    for (const auto &[profile, activeApp, hasDesktopState] : cases) {
        SCOPED_TRACE(activeApp);
        AnalyticsTracker::Environment environment = this->environment();
        environment.profile = profile;
        const AnalyticsTracker tracker(environment);
        const nlohmann::ordered_json properties = tracker.eventProperties(
            {}, Tracker::EventType::user, "uninstall_agent", QStringLiteral("com.apple.mail"), {});
        EXPECT_EQ(properties["active_app"], activeApp);
        EXPECT_EQ(properties.contains("axEnabled"), hasDesktopState);
        EXPECT_EQ(properties.contains("isWidgetEnabled"), hasDesktopState);
    }
}

TEST_F(TrackerTest, TheDerivedVersionIsOneNumber) {
    EXPECT_EQ(AnalyticsTracker::derivedVersion("3.0"), "3000000");
    EXPECT_EQ(AnalyticsTracker::derivedVersion("2.10.7"), "2010007");
    EXPECT_EQ(AnalyticsTracker::derivedVersion("not a version"), "-1");
}

TEST_F(TrackerTest, ExposuresAndAIChatEventsNameTheirOrigin) {
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    tracker->trackExposure(TNExperimentation::ExposurePayload("colour", "red"));
    tracker->trackAIChatEvent("chat_opened", false, QStringLiteral("com.apple.mail"));
    tracker->trackAIChatEvent("page_metric", true);
    const std::vector<nlohmann::json> events = sent(*tracker);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "[TN Experiment] Exposure");
    EXPECT_EQ(events[0]["properties"]["triggeredBy"], "");
    EXPECT_EQ(events[0]["properties"]["eventType"], "[TN Experiment] Exposure");
    EXPECT_EQ(events[0]["properties"]["experiment"], "colour");
    EXPECT_EQ(events[0]["properties"]["variant"], "red");
    EXPECT_EQ(events[1]["name"], "chat_opened");
    EXPECT_EQ(events[1]["properties"]["triggeredBy"], "aiChat");
    EXPECT_TRUE(events[1]["properties"].contains("active_app"));
    const std::vector<nlohmann::json> identifies = sent(*tracker, "identify");
    EXPECT_EQ(identifies.back()["set"]["[TN Experiment] colour"], "red");
}

// What reaches the services for each stored server type.
TEST_F(TrackerTest, TheServerTypeDecidesWhatIsSent) {
    const ScopedService<UserAccountStore> signedIn(UserAccountStore::slot(), std::make_shared<SignedInStore>());
    struct Case {
        std::optional<QString> serverType;
        bool eventsSent;
        bool clientMade;
        bool reporterStarted;
    };
    for (const Case &check :
         {Case{std::nullopt, true, true, true}, Case{"cloud", true, true, true}, Case{"local", false, false, false},
          Case{"other", false, true, true}, Case{"garbage", true, true, true}}) {
        SCOPED_TRACE(check.serverType.value_or("missing").toStdString());
        TestSupport::ScriptedServer fresh;
        fresh.script("/analytics/batch", {{200, {}, "{}"}});
        AnalyticsTracker::Environment environment = this->environment();
        environment.analyticsURL = fresh.baseURL();
        const auto crashReporter = std::make_shared<ClientCrashReporter>();
        const ScopedService<CrashReporter> reporter(CrashReporter::slot(), crashReporter);
        if (check.serverType)
            settings().setObject("serverType", *check.serverType);
        else
            settings().removeObject("serverType");
        const auto tracker = std::make_shared<AnalyticsTracker>(environment);
        tracker->trackAmplitudeEvent(TrackerEvent::launched_app, TrackerContext::lifecycle);
        tracker->configureAmplitude();
        tracker->configureSentry();
        tracker->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::lifecycle);
        tracker->trackExposure(TNExperimentation::ExposurePayload("colour", "red"));
        TNExperimentation::AssignmentPayload assignment;
        assignment.setExperiments = {{"[TN Experiment] size", "big"}};
        tracker->trackAssignment(assignment);

        EXPECT_EQ(tracker->client() != nullptr, check.clientMade);
        EXPECT_EQ(crashReporter->client() != nullptr, check.reporterStarted);
        // The crash reporter's user comes with the user properties, which a local server skips.
        EXPECT_EQ(crashReporter->user(), check.clientMade ? std::optional<QString>("42") : std::optional<QString>());
        if (const auto client = tracker->client()) {
            client->flush();
            ASSERT_TRUE(TestSupport::waitUntil([&] { return client->uploadsInFlight() == 0; }));
        }
        std::vector<std::string> events;
        std::vector<nlohmann::json> identifies;
        for (const auto &request : fresh.requests()) {
            const nlohmann::json batch = nlohmann::json::parse(request.body);
            for (const nlohmann::json &item : batch.at("items")) {
                if (item["type"] == "event")
                    events.push_back(item["name"]);
                else
                    identifies.push_back(item);
            }
        }
        if (check.eventsSent) {
            EXPECT_EQ(events, (std::vector<std::string>{"launched_app", "opened_editor", "[TN Experiment] Exposure"}));
            ASSERT_EQ(identifies.size(), 3u);  // the user properties, the exposure, the assignment
            EXPECT_EQ(identifies[2]["set"]["[TN Experiment] size"], "big");
        } else {
            EXPECT_TRUE(events.empty());
            // An "other" server still hears the user properties; a local one nothing.
            EXPECT_EQ(identifies.size(), check.clientMade ? 1u : 0u);
        }
        if (!identifies.empty()) {
            EXPECT_EQ(identifies[0]["set"]["platform_type"], "macos-app");
            EXPECT_EQ(identifies[0]["userId"], "42");
        }
    }
}

TEST_F(TrackerTest, SyncSleepsItsWholeTimeoutOnTheTaskClock) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    bool finished = false;
    QCoro::Task<void> task = syncThenMark(tracker, &finished);
    clock->advance(4900ms);
    EXPECT_FALSE(finished);
    clock->advance(100ms);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return finished; }));
}

TEST_F(TrackerTest, WaitingForSetUpPollsUntilConfiguredOrTimedOut) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const auto tracker = makeTracker();
    std::optional<bool> ready;
    QCoro::Task<void> waiting = waitThenStore(tracker, &ready);
    clock->advance(300ms);
    tracker->configureAmplitude();
    clock->advance(100ms);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return ready.has_value(); }));
    EXPECT_TRUE(*ready);

    const auto unconfigured = makeTracker();
    std::optional<bool> timedOut;
    QCoro::Task<void> late = waitThenStore(unconfigured, &timedOut);
    clock->advance(1s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return timedOut.has_value(); }));
    EXPECT_FALSE(*timedOut);
}

TEST_F(TrackerTest, CallsFromOtherThreadsRunOnTheMainThread) {
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    std::thread([&] { tracker->trackAmplitudeEvent(TrackerEvent::launched_app, std::nullopt); }).join();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !sent(*tracker).empty(); }));
}

TEST_F(TrackerTest, UsageDatesStampTheFirstUseOnce) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installedClock(TaskClock::slot(), clock);
    const QDateTime first = QDateTime(QDate(2026, 3, 4), QTime(10, 0), QTimeZone::utc()).toUTC();
    const QDateTime later = first.addDays(3);
    const auto tracker = makeTracker();
    clock->setWallNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(first.toMSecsSinceEpoch())));
    tracker->updateUsageDates();
    clock->setWallNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(later.toMSecsSinceEpoch())));
    tracker->updateUsageDates();
    EXPECT_EQ(AppGroupDefaults::shared()->firstUse(), first);
    EXPECT_EQ(settings().dateForKey("lastUse"), later);
}

}  // namespace
