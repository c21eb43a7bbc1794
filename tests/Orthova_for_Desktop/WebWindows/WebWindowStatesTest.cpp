// The web windows' loading states and the loading time-out under them.
#include "LoadingTimeFixture.h"
#include "Orthova_for_Desktop/WebWindows/AIChatState.h"
#include "Orthova_for_Desktop/WebWindows/EditorState.h"
#include "Orthova_for_Desktop/WebWindows/LoadingTimeout.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

TEST(WebWindowStates, NewStatesAreLoading) {
    EXPECT_EQ(EditorState().loadingState.value(), WebLoadingState::loading);
    EXPECT_EQ(AIChatState().loadingState.value(), WebLoadingState::loading);
}

class LoadingTimeouts : public LoadingTimeFixture {
protected:
    int cancelled = 0;
    int expired = 0;
    std::optional<LoadingTimeout> timeout{std::in_place, [this] { ++cancelled; }, [this] { ++expired; }};
};

TEST_F(LoadingTimeouts, ExpiresOnceAfterThirtySeconds) {
    timeout->start();
    advance(29s);
    EXPECT_EQ(expired, 0);
    EXPECT_TRUE(timeout->isRunning());
    advance(1s);
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(timeout->isRunning());
    advance(60s);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(LoadingTimeouts, ACancelledTimeOutEndsAtOnceWithoutExpiring) {
    timeout->start();
    advance(5s);
    timeout->cancel();
    drain();
    EXPECT_EQ(cancelled, 1);
    advance(60s);
    EXPECT_EQ(expired, 0);
}

TEST_F(LoadingTimeouts, StartingAgainLeavesOneRunningFromTheLastStart) {
    timeout->start();
    advance(20s);
    timeout->start();
    timeout->start();
    advance(20s);
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(expired, 0);
    advance(10s);
    EXPECT_EQ(expired, 1);
}

TEST_F(LoadingTimeouts, ADestroyedTimeOutCallsNeither) {
    timeout->start();
    drain();
    timeout.reset();
    advance(60s);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(expired, 0);
}

}  // namespace
