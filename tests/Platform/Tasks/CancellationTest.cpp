#include "Platform/Tasks/Cancellation.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Platform;
using testing::ElementsAre;

// Cancellation

TEST(Cancellation, DefaultTokenIsNeverCancelled) {
    const CancellationToken token;
    bool ran = false;
    const auto registration = token.onCancel([&] { ran = true; });
    EXPECT_FALSE(token.isCancelled());
    EXPECT_NO_THROW(token.throwIfCancelled());
    EXPECT_FALSE(ran);
}

TEST(Cancellation, CancelReachesEveryTokenAndRunsCallbacksOnce) {
    CancellationSource source;
    const CancellationToken token = source.token();
    const CancellationToken copy = token;
    int calls = 0;
    const auto registration = copy.onCancel([&] { ++calls; });
    EXPECT_FALSE(token.isCancelled());

    source.cancel();
    source.cancel();

    EXPECT_TRUE(source.isCancelled());
    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(calls, 1);
    try {
        copy.throwIfCancelled();
        FAIL() << "no CancellationError";
    } catch (const CancellationError &error) {
        EXPECT_STREQ(error.what(), "CancellationError()");
    }
}

TEST(Cancellation, RegisteringOnACancelledTokenRunsAtOnce) {
    CancellationSource source;
    source.cancel();
    bool ran = false;
    const auto registration = source.token().onCancel([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Cancellation, DestroyedRegistrationNeverRuns) {
    CancellationSource source;
    std::vector<std::string> ran;
    auto dropped = source.token().onCancel([&] { ran.push_back("dropped"); });
    auto moved = source.token().onCancel([&] { ran.push_back("moved"); });
    const CancellationRegistration kept = std::move(moved);
    moved = {};  // a moved-from registration holds nothing
    dropped = {};

    source.cancel();

    EXPECT_THAT(ran, ElementsAre("moved"));
}

TEST(Cancellation, CallbacksRunOnTheCancellingThread) {
    CancellationSource source;
    std::thread::id ranOn;
    const auto registration = source.token().onCancel([&] { ranOn = std::this_thread::get_id(); });
    std::thread canceller([&] { source.cancel(); });
    const std::thread::id cancellerId = canceller.get_id();
    canceller.join();
    EXPECT_EQ(ranOn, cancellerId);
}
