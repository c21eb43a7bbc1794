// Pausing checking for a while, until restart or for the rest of the day, on the virtual clock
// in a zone of the test's choosing.
#include "MenuBarFakes.h"
#include "Orthova_for_Desktop/MenuBar/PauseCheckingViewModel.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QCoreApplication>
#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::ScopedService;
using Option = PauseCheckingViewModel::PauseOption;
using testing::_;
using testing::NiceMock;

namespace {

class PauseChecking : public testing::Test {
protected:
    // Sets the wall clock to a local time in zone.
    void setLocalNow(const QDateTime &local) {
        clock->setWallNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch())));
    }
    // Lets the scheduled end start its wait, then moves time on.
    void advance(std::chrono::nanoseconds step) {
        QCoreApplication::processEvents();
        clock->advance(step);
    }
    // Proposals the next pause has to empty.
    void showProposals() { checker->applyPlacedProposals({CorrectionProposal(QStringLiteral("shown"))}); }
    CheckingPauseState::Case pauseCase() const { return checker->checkingPauseState.value().value; }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    std::shared_ptr<QuietChecker> checker = std::make_shared<QuietChecker>();
    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    std::shared_ptr<NiceMock<MockTracker>> tracker = std::make_shared<NiceMock<MockTracker>>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    QTimeZone berlin{"Europe/Berlin"};
};

TEST_F(PauseChecking, FiveMinutesEndByThemselvesAndRecheckTheFocus) {
    setLocalNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0), berlin));
    PauseCheckingViewModel model(checker, monitor, berlin);
    showProposals();
    model.pause(Option::fiveMinutes);
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
    const CheckingPauseState paused = checker->checkingPauseState.value();
    ASSERT_EQ(paused.value, CheckingPauseState::Case::pausedUntil);
    EXPECT_EQ(paused.until, QDateTime(QDate(2026, 3, 10), QTime(10, 5), berlin));

    advance(299s);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::pausedUntil);
    EXPECT_EQ(monitor->focusTriggers, 0);
    advance(1s);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::notPaused);
    EXPECT_EQ(monitor->focusTriggers, 1);
}

TEST_F(PauseChecking, TheRestOfTheDayEndsJustAfterMidnight) {
    setLocalNow(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 30), berlin));
    PauseCheckingViewModel model(checker, monitor, berlin);
    model.pause(Option::restOfDay);
    EXPECT_EQ(checker->checkingPauseState.value().until, QDateTime(QDate(2026, 3, 11), QTime(0, 0, 1), berlin));
    advance(30s);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::pausedUntil);
    advance(1s);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::notPaused);
}

TEST_F(PauseChecking, ASkippedMidnightEndsAtTheFirstMomentAfterTheGap) {
    // Daylight saving time began at midnight in São Paulo on 4 November 2018: the clocks went
    // from 23:59:59 -03 straight to 01:00:00 -02, as the tz database says.
    const QTimeZone saoPaulo("America/Sao_Paulo");
    ASSERT_TRUE(saoPaulo.isValid());
    QProcess zdump;
    zdump.start(QStringLiteral("zdump"), {"-v", "-c", "2018,2019", "America/Sao_Paulo"});
    if (zdump.waitForFinished()) {
        EXPECT_TRUE(
            zdump.readAllStandardOutput().contains("Sun Nov  4 03:00:00 2018 UT = Sun Nov  4 01:00:00 2018 -02"));
    }
    const QDateTime now(QDate(2018, 11, 3), QTime(23, 59, 30), saoPaulo);
    EXPECT_EQ(PauseCheckingViewModel::duration(Option::restOfDay, now, saoPaulo), 31);
    // Without a zone there is no midnight: the pause has no end.
    EXPECT_EQ(PauseCheckingViewModel::duration(Option::restOfDay, now, QTimeZone()), std::nullopt);

    setLocalNow(now);
    PauseCheckingViewModel model(checker, monitor, saoPaulo);
    model.pause(Option::restOfDay);
    EXPECT_EQ(checker->checkingPauseState.value().until.toUTC(),
              QDateTime(QDate(2018, 11, 4), QTime(3, 0, 1), QTimeZone::utc()));
}

TEST_F(PauseChecking, ALaterPauseReplacesTheEarlierEnd) {
    PauseCheckingViewModel model(checker, monitor, berlin);
    model.pause(Option::tenMinutes);
    advance(1s);
    model.pause(Option::oneHour);
    advance(10min);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::pausedUntil);
    EXPECT_EQ(monitor->focusTriggers, 0);
    advance(50min);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::notPaused);
    EXPECT_EQ(monitor->focusTriggers, 1);
}

TEST_F(PauseChecking, UntilRestartSchedulesNothingAndEmptiesEachTime) {
    PauseCheckingViewModel model(checker, monitor, berlin);
    model.pause(Option::tenMinutes);
    model.pause(Option::untilRestart);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::pausedIndefinitely);
    showProposals();
    model.pause(Option::untilRestart);
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
    EXPECT_EQ(checker->checkingPauseState.value().description(), "Paused indefinitely");
    advance(24h);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::pausedIndefinitely);
    EXPECT_EQ(monitor->focusTriggers, 0);
}

TEST_F(PauseChecking, RecordsTheOptionAndTheFocusedApplication) {
    const QList<std::pair<Option, QString>> texts{
        {Option::fiveMinutes, "checking_paused_for_five_minutes"},
        {Option::tenMinutes, "checking_paused_for_ten_minutes"},
        {Option::fifteenMinutes, "checking_paused_for_fifteen_minutes"},
        {Option::thirtyMinutes, "checking_paused_for_thirty_minutes"},
        {Option::oneHour, "checking_paused_for_one_hour"},
        {Option::untilRestart, "checking_paused_until_restart"},
        {Option::restOfDay, "checking_paused_until_rest_of_day"},
    };
    for (const auto &[option, text] : texts)
        EXPECT_EQ(PauseCheckingViewModel::analyticsText(option), text);

    monitor->focusOn(QStringLiteral("com.apple.mail"));
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::selected_pause_checking),
                                              std::optional(TrackerContext(TrackerContext::menu_bar_popover)), false, _,
                                              std::optional<QString>(QStringLiteral("com.apple.mail")), _,
                                              QVariantMap{{"option", "checking_paused_for_thirty_minutes"}}));
    PauseCheckingViewModel model(checker, monitor, berlin);
    model.pause(Option::thirtyMinutes);
}

TEST_F(PauseChecking, ACancelledEndNeverRuns) {
    PauseCheckingViewModel model(checker, monitor, berlin);
    model.pause(Option::fiveMinutes);
    advance(1s);
    model.taskScheduler.cancel();
    advance(1h);
    EXPECT_EQ(pauseCase(), CheckingPauseState::Case::pausedUntil);
    EXPECT_EQ(monitor->focusTriggers, 0);
}

}  // namespace
