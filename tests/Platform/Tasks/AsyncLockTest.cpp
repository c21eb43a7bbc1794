#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Sleep.h"
#include "support/RunTask.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace Platform;
using testing::ElementsAre;
using TestSupport::runToCompletion;
using TestSupport::waitUntil;

// AsyncLock

namespace {
// Takes the lock, records its turn, and keeps the lock until the holder's next event-loop turn.
QCoro::Task<void> takeTurn(AsyncLock &lock, std::vector<std::string> &turns, std::string name,
                           CancellationToken token = {}) {
    try {
        const AsyncLock::Guard guard = co_await lock.lock(token);
        turns.push_back(name);
        co_await sleepFor(0ms);
    } catch (const CancellationError &) {
        turns.push_back(name + " cancelled");
    }
}
}  // namespace

TEST(AsyncLock, WaitersAreServedInTheOrderTheyAsked) {
    AsyncLock lock;
    std::vector<std::string> turns;
    std::optional<AsyncLock::Guard> held = runToCompletion(lock.lock());
    std::vector<QCoro::Task<void>> waiters;
    for (const char *name : {"first", "second", "third"})
        waiters.push_back(takeTurn(lock, turns, name));
    EXPECT_TRUE(turns.empty());

    held.reset();
    ASSERT_TRUE(waitUntil([&] { return turns.size() == 3 && !lock.isLocked(); }));
    EXPECT_THAT(turns, ElementsAre("first", "second", "third"));
}

TEST(AsyncLock, ACancelledWaitLeavesTheQueueAndTheNextWaiterGetsTheLock) {
    AsyncLock lock;
    std::vector<std::string> turns;
    std::optional<AsyncLock::Guard> held = runToCompletion(lock.lock());
    CancellationSource source;
    std::vector<QCoro::Task<void>> waiters;
    waiters.push_back(takeTurn(lock, turns, "cancelled waiter", source.token()));
    waiters.push_back(takeTurn(lock, turns, "next"));

    source.cancel();
    ASSERT_TRUE(waitUntil([&] { return !turns.empty(); }));
    EXPECT_THAT(turns, ElementsAre("cancelled waiter cancelled"));
    EXPECT_TRUE(lock.isLocked());

    held.reset();
    ASSERT_TRUE(waitUntil([&] { return turns.size() == 2 && !lock.isLocked(); }));
    EXPECT_THAT(turns, ElementsAre("cancelled waiter cancelled", "next"));

    // An already cancelled token never waits.
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(runToCompletion(lock.lock(cancelled.token())), CancellationError);
    EXPECT_FALSE(lock.isLocked());
}
