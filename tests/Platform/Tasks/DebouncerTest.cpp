#include "Platform/Tasks/Debouncer.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace Platform;
using testing::ElementsAre;

// Debouncer

TEST(Debouncer, BurstRunsOnlyTheLastActionOnceAfterTheDelay) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    QObject context;
    Debouncer debouncer(100ms, &context);
    std::vector<int> ran;

    debouncer.call([&] { ran.push_back(1); });
    clock->advance(60ms);
    debouncer.call([&] { ran.push_back(2); });
    clock->advance(60ms);
    debouncer.call([&] { ran.push_back(3); });
    clock->advance(99ms);
    EXPECT_TRUE(ran.empty());
    clock->advance(1ms);
    EXPECT_THAT(ran, ElementsAre(3));
    clock->advance(1s);
    EXPECT_THAT(ran, ElementsAre(3));
}

TEST(Debouncer, CancelAndDestructionDropThePendingAction) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    QObject context;
    std::vector<std::string> ran;
    {
        Debouncer debouncer(10ms, &context);
        debouncer.call([&] { ran.push_back("cancelled"); });
        debouncer.cancel();
        clock->advance(20ms);
        debouncer.call([&] { ran.push_back("after cancel"); });
        clock->advance(20ms);
        debouncer.call([&] { ran.push_back("destroyed"); });
    }
    clock->advance(20ms);
    EXPECT_THAT(ran, ElementsAre("after cancel"));
}
