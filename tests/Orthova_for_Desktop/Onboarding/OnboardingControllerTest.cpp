#include "OnboardingFixture.h"

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

int onboardingWindowCount() {
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (dynamic_cast<OnboardingWindow *>(widget))
            ++count;
    return count;
}

class OnboardingControllerTest : public OnboardingFixture {
protected:
    void focusOn(const QString &bundleID) {
        axMonitor->focus.set(AXMonitor::Focus{
            {AppInfo{bundleID}, Platform::RunningApplication::empty()}, {}, {}, {}, false, {}, {}, {}, false, false});
    }

    DesktopOnboardingController controller;
};

TEST_F(OnboardingControllerTest, TwoShowingsBuildOneWindowAndBlockCheckingEachTime) {
    checker->status.set(Checker::Status::Case::done);
    controller.showOnboarding(SetupStep::welcome_1);
    EXPECT_EQ(checker->status.value().value, Checker::Status::Case::blocked);
    OnboardingWindow *window = controller.onboardingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Onboarding"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->accessibleName(), QStringLiteral("OnboardingWindow"));
    EXPECT_EQ(window->content()->accessibleName(), QStringLiteral("OnboardingView"));
    EXPECT_EQ(window->width(), 480);

    pass(200ms);
    EXPECT_TRUE(window->isVisible());

    checker->status.set(Checker::Status::Case::done);
    checker->applyParse(checker->outcome().value().parsedTree,
                        {std::make_shared<SentenceRange>(Platform::TextRange{0, 5})});
    controller.showOnboarding(SetupStep::accessibility_3);
    EXPECT_EQ(controller.onboardingWindow(), window);
    EXPECT_EQ(onboardingWindowCount(), 1);
    EXPECT_EQ(checker->status.value().value, Checker::Status::Case::blocked);
    EXPECT_TRUE(checker->sentenceRanges().value().isEmpty());
    EXPECT_EQ(activation->calls(), QStringList(2, QStringLiteral("activate(ignoringOtherApps: true)")));
}

TEST_F(OnboardingControllerTest, StartedOnboardingOnlyWhenFirstUseIsToday) {
    const QDateTime now = calendarNow();
    const struct {
        std::optional<QDateTime> firstUse;
        size_t recorded;
    } rows[] = {{now, 1}, {now.addDays(-2), 0}, {std::nullopt, 0}};
    for (const auto &row : rows) {
        events.clear();
        store->setFirstUse(row.firstUse);
        DesktopOnboardingController fresh;
        fresh.showOnboarding(SetupStep::welcome_1);
        const std::vector<Recorded> started = recorded(TrackerEvent::started_onboarding);
        ASSERT_EQ(started.size(), row.recorded);
        if (row.recorded) {
            EXPECT_EQ(started[0].context, TrackerContext::onboarding);
            EXPECT_TRUE(started[0].onlyOnce);
            EXPECT_EQ(started[0].type, Tracker::EventType::user);
        }
    }
}

TEST_F(OnboardingControllerTest, AStepRecordsItselfAndTheStepsBeforeItThenSyncs) {
    using E = TrackerEvent;
    const struct {
        SetupStep step;
        std::vector<TrackerEvent> events;
    } rows[] = {
        {SetupStep::welcome_1, {E::opened_onboarding_step_welcome}},
        {SetupStep::appSelect_2, {E::opened_onboarding_step_app_select, E::opened_onboarding_step_welcome}},
        {SetupStep::accessibility_3,
         {E::opened_onboarding_step_ax, E::opened_onboarding_step_app_select, E::opened_onboarding_step_welcome}},
        {SetupStep::webExtension_4,
         {E::opened_onboarding_step_webextension, E::opened_onboarding_step_ax, E::opened_onboarding_step_app_select,
          E::opened_onboarding_step_welcome}},
        {SetupStep::openApp_4,
         {E::opened_onboarding_step_get_started, E::opened_onboarding_step_ax, E::opened_onboarding_step_app_select,
          E::opened_onboarding_step_welcome}},
    };
    for (const auto &row : rows) {
        events.clear();
        syncs.clear();
        controller.trackStepOpened(row.step);
        std::vector<TrackerEvent> names;
        for (const Recorded &event : events) {
            names.push_back(event.event);
            EXPECT_TRUE(event.onlyOnce);
        }
        EXPECT_EQ(names, row.events) << row.step.rawValue().toStdString();
        EXPECT_EQ(events.front().context, trackerContext(row.step));
        // Queued, not run inline.
        EXPECT_TRUE(syncs.empty());
        pass(0ms);
        EXPECT_EQ(syncs, std::vector<double>{5.0});
    }
}

TEST_F(OnboardingControllerTest, SettingsAppRunningAtFirstShowingIsRememberedForTheProcess) {
    const pid_t settings = launch(QStringLiteral("com.apple.systempreferences"), QStringLiteral("System Settings"));
    EXPECT_EQ(controller.wasSettingsAppRunningBefore(), std::nullopt);
    controller.showOnboarding(SetupStep::welcome_1);
    EXPECT_EQ(controller.wasSettingsAppRunningBefore(), true);
    desktop->quit(settings);
    controller.onboardingWindow()->close();
    controller.showOnboarding(SetupStep::welcome_1);
    EXPECT_EQ(controller.wasSettingsAppRunningBefore(), true);
}

TEST_F(OnboardingControllerTest, SettingsAppWithoutWindowIsQuitBeforeThePermissionIsAsked) {
    const pid_t settings = launch(QStringLiteral("com.apple.systempreferences"), QStringLiteral("System Settings"));
    EXPECT_TRUE(controller.isSettingsAppRunningWithoutWindow());
    windows->setWindows(
        {OnboardingFakes::windowInfo(QStringLiteral("System Settings"), QRectF(0, 0, 700, 500), settings)});
    EXPECT_FALSE(controller.isSettingsAppRunningWithoutWindow());
    windows->setWindows({});
    bool done = false;
    [](DesktopOnboardingController &controller, bool &done) -> QCoro::Task<void> {
        co_await controller.requestAccessibilityPermission();
        done = true;
    }(controller, done);
    EXPECT_FALSE(desktop->runningApplication(settings).has_value());
    EXPECT_FALSE(done);
    pass(1s);
    EXPECT_TRUE(done);
    EXPECT_EQ(desktop->trustRequestCount(), 1);
    EXPECT_EQ(recorded(TrackerEvent::requested_permission).size(), 1u);
}

TEST_F(OnboardingControllerTest, ClosingWhenCompleteLeavesTheReadyHint) {
    desktop->setTrusted(true);
    store->setEnabledApps(QStringList{QStringLiteral("org.gnome.TextEditor")});
    focusOn(QStringLiteral("org.gnome.TextEditor"));
    controller.showOnboarding(SetupStep::openApp_4);
    controller.activeStep = SetupStep::openApp_4;
    controller.onboardingWindow()->close();

    EXPECT_EQ(controller.onboardingWindow(), nullptr);
    ASSERT_EQ(hints->shown.size(), 1u);
    const OnboardingFakes::Hints::Shown &shown = hints->shown[0];
    EXPECT_EQ(shown.event, TrackerEvent::shown_onboarding_complete_hint);
    EXPECT_EQ(shown.title, QStringLiteral("Orthova is ready"));
    EXPECT_EQ(shown.subtitle, LocalizedText::MenuBarHintReadySubtitle());
    EXPECT_EQ(shown.trackingId, QStringLiteral("ov_is_ready"));
    EXPECT_EQ(shown.appID, QStringLiteral("org.gnome.TextEditor"));
    EXPECT_EQ(hints->hint().lineOffsetX.value(), 0);
    EXPECT_TRUE(recorded(TrackerEvent::closed_onboarding_window).empty());
}

TEST_F(OnboardingControllerTest, ClosingWhenIncompleteRecordsTheStepOrNil) {
    desktop->setTrusted(false);
    const struct {
        std::optional<SetupStep> activeStep;
        std::optional<TrackerContext> context;
        const char *step;
    } rows[] = {{std::nullopt, std::nullopt, "nil"},
                {SetupStep::accessibility_3, TrackerContext::onboarding_step_ax, "accessibility_3"}};
    for (const auto &row : rows) {
        events.clear();
        hints->shown.clear();
        controller.showOnboarding(SetupStep::welcome_1);
        controller.activeStep = row.activeStep;
        controller.onboardingWindow()->close();
        const std::vector<Recorded> closed = recorded(TrackerEvent::closed_onboarding_window);
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].context, row.context);
        EXPECT_FALSE(closed[0].onlyOnce);
        EXPECT_EQ(closed[0].properties, (QVariantMap{{QStringLiteral("step"), QString::fromLatin1(row.step)}}));
        ASSERT_EQ(hints->shown.size(), 1u);
        EXPECT_EQ(hints->shown[0].event, TrackerEvent::shown_onboarding_incomplete_hint);
        EXPECT_EQ(hints->shown[0].title, LocalizedText::MenuBarHintCompleteSetupTitle());
        EXPECT_EQ(hints->shown[0].appID, std::nullopt);
    }
}

TEST_F(OnboardingControllerTest, AWindowWithAnotherTitleIsIgnored) {
    controller.showOnboarding(SetupStep::welcome_1);
    controller.chromeGuide().start([] {});
    QWidget other;
    other.setWindowTitle(QStringLiteral("Settings"));
    controller.windowWillClose(other);
    EXPECT_NE(controller.onboardingWindow(), nullptr);
    EXPECT_TRUE(controller.chromeGuide().isPolling());
    EXPECT_TRUE(hints->shown.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(OnboardingControllerTest, ClosingStopsTheGuides) {
    controller.showOnboarding(SetupStep::welcome_1);
    controller.axGuide().start([] {});
    controller.safariGuide().start([] {});
    controller.chromeGuide().start([] {});
    controller.onboardingWindow()->close();
    EXPECT_FALSE(controller.axGuide().isPolling());
    EXPECT_FALSE(controller.safariGuide().isPolling());
    EXPECT_FALSE(controller.chromeGuide().isPolling());
    const int asked = detector->questions;
    pass(1s);
    EXPECT_EQ(detector->questions, asked);
}

}  // namespace
