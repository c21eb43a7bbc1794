#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/FloatingWidget/CheckingIndicatorViewModel.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButtonCheckingIndicator.h"
#include "WidgetTestServices.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Style = CheckingIndicatorViewModel::IndicationStyle;
using State = CheckingIndicatorViewModel::CheckIndicatorState;
using Status = Checker::Status;
using Counts = Checker::ProposalCounts;

namespace {

Counts counts(int style, int punctuation, int grammar, int recommendations, int other) {
    return {style, punctuation, grammar, recommendations, other};
}

TEST(CheckingIndicator, TheStatusDecidesStyleCountDotAndHighlight) {
    const State grammarWithDot{Style::grammar, 5, true, false};
    struct Case {
        const char *name;
        Status status;
        State current;
        State expected;
    };
    const std::vector<Case> cases = {
        {"3 grammar", Status::proposals(counts(0, 0, 3, 0, 0), {}), {}, {Style::grammar, 3, false, false}},
        {"punctuation and recommendations",
         Status::proposals(counts(0, 2, 0, 4, 0), {}),
         {},
         {Style::grammar, 2, true, false}},
        {"recommendations only, paywalled style",
         Status::proposals(counts(0, 0, 0, 4, 0), counts(5, 0, 0, 0, 0)),
         {},
         {Style::recommendations, 4, false, false}},
        {"paywalled only", Status::proposals({}, counts(0, 0, 2, 0, 0)), {}, {Style::brandIcon, 0, true, false}},
        {"nothing", Status::proposals({}, {}), grammarWithDot, {Style::brandIcon, 0, false, false}},
        {"grammar and paywalled",
         Status::proposals(counts(0, 0, 1, 0, 0), counts(0, 0, 0, 0, 1)),
         {},
         {Style::grammar, 1, true, false}},
        {"checking keeps a count", Status(Status::Case::checking), grammarWithDot, {Style::grammar, 5, true, true}},
        {"splitting keeps a count",
         Status(Status::Case::sentenceSplittingDone),
         grammarWithDot,
         {Style::grammar, 5, true, true}},
        {"checking after disabled",
         Status(Status::Case::checking),
         {Style::disabled, 0, false, false},
         {Style::brandIcon, 0, false, true}},
        {"error",
         Status::error(OVCore::TextFieldError(OVCore::TextFieldErrorCategory::invalidInput)),
         grammarWithDot,
         {Style::disabled, 0, false, false}},
        {"blocked", Status(Status::Case::blocked), {}, {Style::disabled, 0, false, false}},
        {"app disabled", Status(Status::Case::appDisabled), {}, {Style::disabled, 0, false, false}},
        {"done", Status(Status::Case::done), grammarWithDot, {Style::brandIcon, 0, false, false}},
    };
    for (const Case &each : cases)
        EXPECT_EQ(CheckingIndicatorViewModel::stateFor(each.status, each.current), each.expected) << each.name;
}

TEST(CheckingIndicator, AccessibilityTextsAreFixed) {
    const std::vector<std::pair<State, QString>> cases = {
        {{Style::grammar, 5, false, true}, QStringLiteral("Checking for errors")},
        {{Style::brandIcon, 0, true, false}, QStringLiteral("icon_logo")},
        {{Style::grammar, 100, false, false}, QStringLiteral("99+ errors")},
        {{Style::grammar, 99, false, false}, QStringLiteral("99 errors")},
        {{Style::grammar, 1, false, false}, QStringLiteral("1 error")},
        {{Style::grammar, 2, false, false}, QStringLiteral("2 errors")},
    };
    for (const auto &[state, text] : cases)
        EXPECT_EQ(CheckingIndicatorViewModel::accessibilityText(state), text);
}

TEST(CheckingIndicator, TheHighlightTurnsOncePerSixTenthsOfASecondWithTheClock) {
    const auto reference = std::chrono::system_clock::time_point(std::chrono::seconds(978307200));
    EXPECT_DOUBLE_EQ(WidgetButtonCheckingIndicator::progressAngle(reference), 0);
    EXPECT_NEAR(WidgetButtonCheckingIndicator::progressAngle(reference + 150ms), 90, 1e-9);
    EXPECT_NEAR(WidgetButtonCheckingIndicator::progressAngle(reference + 600ms + 300ms), 180, 1e-9);
}

class CheckingIndicatorViewTest : public testing::Test {
protected:
    WidgetTestServices services;
    int clicks = 0;
    int doubleClicks = 0;
    WidgetButtonCheckingIndicator indicator{WidgetRounding::trailing, [this] { ++clicks; }, [this] { ++doubleClicks; }};

    State shown() { return indicator.model().uiState.value(); }
    QPoint inSquare() const { return WidgetButtonCheckingIndicator::squareRect().center(); }
    // One mouse event at the square's centre, as the window hands it on.
    void send(QEvent::Type type) {
        const QPointF local = inSquare();
        QMouseEvent event(type, local, indicator.mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&indicator, &event);
    }
    void click() {
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
    }
};

TEST_F(CheckingIndicatorViewTest, FollowsTheCheckerAndResetsOnAnotherFocus) {
    services.checker->status.set(Status::proposals(counts(0, 0, 5, 0, 0), {}));
    WidgetTestServices::settle();
    EXPECT_EQ(shown(), (State{Style::grammar, 5, false, false}));
    EXPECT_EQ(indicator.accessibleName(), QStringLiteral("5 errors"));

    services.checker->status.set(Status(Status::Case::checking));
    WidgetTestServices::settle();
    EXPECT_EQ(shown(), (State{Style::grammar, 5, false, true}));

    // Another field during the check: the logo with the highlight, not the old count.
    const AXMonitor::Focus field = WidgetTestServices::focusIn(widgetTestApp);
    services.monitor->focus.set(field);
    EXPECT_EQ(shown(), (State{Style::brandIcon, 0, false, true}));
    // The same focus again changes nothing.
    QObject receiver;
    int published = 0;
    indicator.model().uiState.subscribe(&receiver, [&](const State &) { ++published; });
    services.monitor->focus.set(field);
    EXPECT_EQ(published, 1);
}

TEST_F(CheckingIndicatorViewTest, TheHighlightsFramesRunOnlyWhileChecking) {
    indicator.show();
    WidgetTestServices::settle();
    EXPECT_FALSE(indicator.isProgressTimerActive());

    services.checker->status.set(Status(Status::Case::checking));
    WidgetTestServices::settle();
    EXPECT_TRUE(indicator.isProgressTimerActive());
    services.clock->advance(100ms);
    EXPECT_TRUE(indicator.isProgressTimerActive());

    services.checker->status.set(Status(Status::Case::done));
    WidgetTestServices::settle();
    EXPECT_FALSE(indicator.isProgressTimerActive());

    services.checker->status.set(Status(Status::Case::checking));
    WidgetTestServices::settle();
    indicator.hide();
    EXPECT_FALSE(indicator.isProgressTimerActive());
}

TEST_F(CheckingIndicatorViewTest, ASingleClickWaitsForTheDoubleClickIntervalAndADoubleClickWins) {
    indicator.show();
    const auto interval = std::chrono::milliseconds(QApplication::doubleClickInterval());
    click();
    EXPECT_EQ(clicks, 0);
    services.clock->advance(interval);
    EXPECT_EQ(clicks, 1);

    // Qt reports the second press of a double click as a double click of its own.
    click();
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    services.clock->advance(interval * 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);

    // Disabled: neither runs.
    indicator.setEnabled(false);
    click();
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    services.clock->advance(interval);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(CheckingIndicatorViewTest, RendersEachStateLightAndDark) {
    const auto reference = std::chrono::system_clock::time_point(std::chrono::seconds(978307200));
    struct Render {
        const char *name;
        State state;
        WidgetRounding rounding;
        double angle;
    };
    const std::vector<Render> renders = {
        {"logo", {}, WidgetRounding::trailing, 0},
        {"count-3", {Style::grammar, 3, false, false}, WidgetRounding::trailing, 0},
        {"count-3-dot", {Style::grammar, 3, true, false}, WidgetRounding::trailing, 0},
        {"recommendations-12", {Style::recommendations, 12, false, false}, WidgetRounding::trailing, 0},
        {"infinity", {Style::grammar, 150, false, false}, WidgetRounding::trailing, 0},
        {"greyscale", {Style::disabled, 0, false, false}, WidgetRounding::trailing, 0},
        {"checking-0",
         {Style::brandIcon, 0, false, true},
         WidgetRounding::trailing,
         WidgetButtonCheckingIndicator::progressAngle(reference)},
        {"checking-120",
         {Style::brandIcon, 0, false, true},
         WidgetRounding::trailing,
         WidgetButtonCheckingIndicator::progressAngle(reference + 200ms)},
        {"rounding-full", {Style::grammar, 3, false, true}, WidgetRounding::full, 45},
        {"rounding-none", {Style::grammar, 3, false, true}, WidgetRounding::none, 45},
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        for (const Render &each : renders) {
            const QImage image = WidgetButtonCheckingIndicator::render(each.state, each.rounding, each.angle,
                                                                       each.state.hasMoreCorrections ? 1 : 0, 4);
            EXPECT_FALSE(
                TestSupport::saveRender(
                    image, QStringLiteral("floating-widget/indicator-%1%2.png").arg(QLatin1String(each.name), suffix))
                    .isEmpty());
        }
    }
    // Greyscale: no pixel keeps a colour.
    const QImage grey =
        WidgetButtonCheckingIndicator::render({Style::disabled, 0, false, false}, WidgetRounding::full, 0, 0, 1);
    const QRgb centre = grey.pixel(12, WidgetButtonCheckingIndicator::overflow + 3);
    EXPECT_EQ(qRed(centre), qGreen(centre));
    EXPECT_EQ(qGreen(centre), qBlue(centre));
}

}  // namespace
