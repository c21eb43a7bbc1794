#include "Orthova_for_Desktop/FloatingWidget/DesktopWidgetController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingWindow.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetWindow.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "WidgetTestServices.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

WidgetVisibilityFacts visibleFacts() {
    WidgetVisibilityFacts facts;
    facts.focus = WidgetTestServices::focusIn(widgetTestApp);
    facts.enabledApps = {AppInfo{widgetTestApp}};
    facts.showFloatingWidget = true;
    facts.axPermissions = true;
    return facts;
}

TEST(WidgetController, TheWidgetShowsOnlyWhenAllTenConditionsHold) {
    EXPECT_TRUE(DesktopWidgetController::shouldShowWidget(visibleFacts()));
    const QString neverChecked = AppInfo::neverEnabled().begin()->bundleID;
    struct Case {
        const char *name;
        std::function<void(WidgetVisibilityFacts &)> change;
    };
    const std::vector<Case> cases = {
        {"no focus", [](auto &facts) { facts.focus.reset(); }},
        {"unsupported", [](auto &facts) { facts.focus->supportsChecking = false; }},
        {"add-in sidebar", [](auto &facts) { facts.focus->hasActivePlugin = true; }},
        {"not enabled", [](auto &facts) { facts.enabledApps.clear(); }},
        {"never checked",
         [&](auto &facts) {
             facts.focus = WidgetTestServices::focusIn(neverChecked);
             facts.enabledApps.append(AppInfo{neverChecked});
         }},
        {"preference off", [](auto &facts) { facts.showFloatingWidget = false; }},
        {"paused for a while",
         [](auto &facts) {
             facts.checkingPauseState = CheckingPauseState::pausedUntil(QDateTime::currentDateTimeUtc());
         }},
        {"paused", [](auto &facts) { facts.checkingPauseState = CheckingPauseState::pausedIndefinitely(); }},
        {"this program in front", [](auto &facts) { facts.isIgnoredAppFocused = true; }},
        {"host window dragged", [](auto &facts) { facts.isDraggingWindow = true; }},
        {"no accessibility", [](auto &facts) { facts.axPermissions = false; }},
    };
    for (const Case &each : cases) {
        WidgetVisibilityFacts facts = visibleFacts();
        each.change(facts);
        EXPECT_FALSE(DesktopWidgetController::shouldShowWidget(facts)) << each.name;
    }
}

TEST(WidgetController, ParaphrasingNeedsSentencesALanguageAFinishedSplitAndASelectionNearASentence) {
    const SentenceRangeList sentences = {std::make_shared<SentenceRange>(Platform::TextRange{10, 20}),
                                         std::make_shared<SentenceRange>(Platform::TextRange{40, 10})};
    const auto done = Checker::Status(Checker::Status::Case::done);
    const auto english = std::optional(SupportedLanguageVariant::en_us);
    const auto available = [&](const SentenceRangeList &list, const Checker::Status &status,
                               std::optional<SupportedLanguageVariant> language,
                               std::optional<Platform::TextRange> selection) {
        return DesktopWidgetController::isParaphrasingAvailable(list, status, language, selection);
    };
    // A caret 4 after the first sentence's end still counts; 5 does not.
    EXPECT_TRUE(available(sentences, done, english, Platform::TextRange{34, 0}));
    EXPECT_FALSE(available(sentences, done, english, Platform::TextRange{35, 0}));
    EXPECT_TRUE(available(sentences, Checker::Status::proposals({}, {}), english, Platform::TextRange{12, 3}));
    EXPECT_TRUE(available(sentences, Checker::Status(Checker::Status::Case::sentenceSplittingDone), english,
                          Platform::TextRange{12, 3}));
    EXPECT_FALSE(available(sentences, done, english, std::nullopt)) << "no selection";
    EXPECT_FALSE(available({}, done, english, Platform::TextRange{12, 3})) << "no sentences";
    EXPECT_FALSE(available(sentences, done, std::nullopt, Platform::TextRange{12, 3})) << "no language";
    for (const auto status : {Checker::Status::Case::checking, Checker::Status::Case::blocked,
                              Checker::Status::Case::appDisabled, Checker::Status::Case::error})
        EXPECT_FALSE(available(sentences, Checker::Status(status), english, Platform::TextRange{12, 3}));
}

class WidgetControllerLiveTest : public testing::Test {
protected:
    WidgetTestServices services;
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::optional<DesktopWidgetController> controller;

    void SetUp() override {
        services.defaults->setEnabledApps(QStringList{widgetTestApp});
        services.defaults->setShowFloatingWidget(true);
        services.monitor->axPermissions.set(true);
        controller.emplace(services.neighbours());
        controller->start();
        WidgetTestServices::settle();
    }
    bool isShown() { return controller->window().isVisible(); }
    // A field in a group beside a label, the group framed in accessibility space.
    Platform::AXUIElement fieldIn(const QRectF &groupFrame) {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 601;
        facts.bundleIdentifier = widgetTestApp;
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement window = desktop->addWindow(application, 9, QRectF(0, 0, 3360, 1080));
        const Platform::AXUIElement group = desktop->addElement(window, QStringLiteral("AXGroup"));
        desktop->setFrame(group, groupFrame);
        desktop->addElement(group, QStringLiteral("AXStaticText"));
        return desktop->addElement(group, QStringLiteral("AXTextArea"));
    }
};

TEST_F(WidgetControllerLiveTest, FollowsTheFocusThePreferenceAndThePause) {
    EXPECT_FALSE(isShown());
    const AXMonitor::Focus focus = WidgetTestServices::focusIn(widgetTestApp);
    services.monitor->focus.set(focus);
    WidgetTestServices::settle();
    EXPECT_TRUE(isShown());
    EXPECT_EQ(services.state->focusedAppBundleID.value(), widgetTestApp);

    // The preference is heard at once, both ways.
    services.defaults->setShowFloatingWidget(false);
    WidgetTestServices::settle();
    EXPECT_FALSE(isShown());
    services.defaults->setShowFloatingWidget(true);
    WidgetTestServices::settle();
    EXPECT_TRUE(isShown());

    services.checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    WidgetTestServices::settle();
    EXPECT_FALSE(isShown());
    services.checker->checkingPauseState.set(CheckingPauseState::notPaused());
    WidgetTestServices::settle();
    EXPECT_TRUE(isShown());

    // Hiding hides the snapping window and its points too.
    services.state->showSnappingPoints.set(true);
    services.userEvents->isDraggingWindow.set(true);
    WidgetTestServices::settle();
    EXPECT_FALSE(isShown());
    EXPECT_FALSE(services.state->showSnappingPoints.value());
    EXPECT_FALSE(controller->snapping().snappingWindow().isVisible());

    // Every trigger runs the rule; only a changed result is applied.
    services.userEvents->isDraggingWindow.set(false);
    WidgetTestServices::settle();
    const int before = controller->visibilityEvaluations();
    for (int trigger = 0; trigger < 5; ++trigger)
        services.monitor->focus.set(focus);
    WidgetTestServices::settle();
    EXPECT_EQ(controller->visibilityEvaluations(), before + 5);
    EXPECT_TRUE(isShown());
}

TEST_F(WidgetControllerLiveTest, AContainerOnTheSecondScreenPutsTheWidgetAtItsStoredPoint) {
    services.defaults->defaults().setObject(WidgetSnappingController::snapIndexKey,
                                            QVariantMap{{widgetTestApp, qint64(0)}});
    controller.reset();
    controller.emplace(services.neighbours());
    controller->start();
    // Accessibility space: 1600, 200 on the second screen (x from 1440), 600 by 300.
    const Platform::AXUIElement field = fieldIn(QRectF(1600, 200, 600, 300));
    services.monitor->focus.set(WidgetTestServices::focusIn(widgetTestApp, field));
    WidgetTestServices::settle();

    EXPECT_EQ(services.geometry->screenFrame.value(), QRectF(1440, -180, 1920, 1080));
    EXPECT_EQ(services.geometry->editorFrame.value(), QRectF(1600, 400, 600, 300));
    EXPECT_EQ(services.geometry->widgetFrame.value(), QRectF(1520, 692, 88, 40));
    EXPECT_EQ(services.state->snapTargetIndex.value(), 0);
    EXPECT_EQ(controller->window().geometry(), QRect(1520, 168, 88, 40));
    EXPECT_EQ(services.geometry->widgetSnapFrame.value(), QRectF()) << "the move command is reset";
    EXPECT_FALSE(services.state->animateSnapping.value());
    EXPECT_TRUE(controller->snapping().snappingWindow().isVisible());
}

TEST_F(WidgetControllerLiveTest, AnEditorOffEveryScreenLeavesTheWidgetAndIsLogged) {
    LogCapture log({.category = QStringLiteral("WidgetController"), .lowest = Platform::LogLevel::Error});
    const Platform::AXUIElement field = fieldIn(QRectF(5000, 200, 300, 100));
    const QRectF before = services.geometry->widgetFrame.value();
    services.monitor->focus.set(WidgetTestServices::focusIn(widgetTestApp, field));
    WidgetTestServices::settle();
    EXPECT_EQ(services.geometry->widgetFrame.value(), before);
    EXPECT_EQ(services.geometry->editorFrame.value(), QRectF());
    EXPECT_THAT(log.lines(),
                testing::Contains(QStringLiteral(
                    "🛸 updateWidgetPosition(focus:editorFrame:) > could not find screen for focus element")));
}

TEST_F(WidgetControllerLiveTest, DebugBoundsAreSwitchedOffAtStart) {
    services.state->showDebugBounds.set(true);
    DesktopWidgetController another(services.neighbours());
    another.start();
    EXPECT_FALSE(services.state->showDebugBounds.value());
}

}  // namespace
