// When the rating prompt is due: enough fixes on enough days, never twice within the period.
#include "Orthova_for_Desktop/RatingPrompt/RatingPromptSchedule.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/TemporarySettings.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;

namespace {

using Schedule = RatingPromptSchedule;

class RatingPromptScheduleTest : public TemporarySettings<> {
protected:
    RatingPromptScheduleTest() : TemporarySettings(QStringLiteral("rating-schedule")) {}
    void SetUp() override {
        TemporarySettings::SetUp();
        // Noon, so that a day's steps stay within the day whatever the zone.
        clock->setWallNow(std::chrono::system_clock::from_time_t(1767268800));  // 2026-01-01 12:00 UTC
    }
    Schedule schedule() { return Schedule(store->defaults(), clock); }
    // That many fixes on each of that many days, a day apart, the last one today.
    void fixes(int perDay, int days) {
        for (int day = 0; day < days; ++day) {
            if (day > 0)
                clock->setWallNow(clock->wallNow() + 24h);
            for (int fix = 0; fix < perDay; ++fix)
                schedule().recordFix();
        }
    }
    void later(std::chrono::system_clock::duration by) { clock->setWallNow(clock->wallNow() + by); }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
};

TEST_F(RatingPromptScheduleTest, IsDueAfterEnoughFixesOnEnoughDays) {
    const struct {
        const char *name;
        int perDay;
        int days;
        bool due;
    } cases[] = {
        {"one fix short", 19, 1, false},
        {"all fixes on one day", Schedule::fixesNeeded, 1, false},
        {"all fixes on one day short of the days", Schedule::fixesNeeded / (Schedule::daysNeeded - 1) + 1,
         Schedule::daysNeeded - 1, false},
        {"enough fixes on enough days", Schedule::fixesNeeded / Schedule::daysNeeded + 1, Schedule::daysNeeded, true},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        store->defaults().removePersistentDomain();
        fixes(testCase.perDay, testCase.days);
        EXPECT_EQ(schedule().takeIfDue(), testCase.due);
    }
}

TEST_F(RatingPromptScheduleTest, ShowsOnceAndNotAgainWithinThePeriod) {
    fixes(7, 3);
    // Counted in the settings: a restart of the program changes nothing.
    EXPECT_TRUE(Schedule(store->defaults(), clock).takeIfDue());
    EXPECT_FALSE(schedule().takeIfDue()) << "shown: the counting starts again";

    fixes(7, 3);
    later(Schedule::period - 2 * 24h - 1min);  // the fixes took two of its days
    EXPECT_FALSE(schedule().takeIfDue()) << "enough fixes again, but within the period";
    later(1min);
    EXPECT_TRUE(schedule().takeIfDue());
}

}  // namespace
