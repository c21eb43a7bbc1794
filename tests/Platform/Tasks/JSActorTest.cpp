#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "support/RunTask.h"

#include <array>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using namespace Platform;
using TestSupport::runToCompletion;

// JSActor

TEST(JSActor, ConcurrentFirstUsesShareOneInstance) {
    std::array<JSActor *, 8> seen{};
    std::vector<std::thread> users;
    for (auto &actor : seen)
        users.emplace_back([&actor] { actor = JSActor::shared().get(); });
    for (auto &user : users)
        user.join();
    for (JSActor *actor : seen)
        EXPECT_EQ(actor, seen.front());
}

namespace {
struct Hop {
    bool workOnActor = false;
    bool resumedOnMainActor = false;
    int value = 0;
};

QCoro::Task<Hop> hopToActorAndBack() {
    Hop hop;
    hop.value = co_await JSActor::shared()->run([&hop] {
        hop.workOnActor = JSActor::shared()->isCurrent();
        return 42;
    });
    hop.resumedOnMainActor = isOnMainActor();
    co_return hop;
}
}  // namespace

TEST(JSActor, RunHopsOntoTheActorAndResumesTheCallerOnItsThread) {
    const Hop hop = runToCompletion(hopToActorAndBack());
    EXPECT_TRUE(hop.workOnActor);
    EXPECT_TRUE(hop.resumedOnMainActor);
    EXPECT_EQ(hop.value, 42);
    EXPECT_FALSE(JSActor::shared()->isCurrent());
}

TEST(JSActor, RunsOtherJobsWhileAJobAwaits) {
    CancellationSource source;
    // The first job sleeps on the actor until the second one, run meanwhile, cancels it.
    auto sleeping = JSActor::shared()->run([token = source.token()]() -> QCoro::Task<int> {
        co_await sleepFor(60s, token);
        co_return 1;
    });
    runToCompletion(JSActor::shared()->run([&source] { source.cancel(); }));
    EXPECT_THROW(runToCompletion(std::move(sleeping)), CancellationError);
}

TEST(JSActor, ErrorsOfWorkReachTheCaller) {
    EXPECT_THROW(runToCompletion(JSActor::shared()->run([]() -> int { throw std::runtime_error("script failed"); })),
                 std::runtime_error);
}

TEST(JSActor, RunOnTheActorContinuesWithoutAHop) {
    const bool ranAtOnce = runToCompletion(JSActor::shared()->run([]() -> QCoro::Task<bool> {
        bool ran = false;
        auto nested = JSActor::shared()->run([&ran] { ran = true; });
        const bool ranBeforeAwait = ran;
        co_await nested;
        co_return ranBeforeAwait;
    }));
    EXPECT_TRUE(ranAtOnce);
}
