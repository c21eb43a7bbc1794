#include "Orthova_for_Desktop/PlayerView/ClipPlayerMessages.h"
#include "Orthova_for_Desktop/PlayerView/SharedFrame.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Orthova;
using nlohmann::json;

namespace {

TEST(ClipPlayerMessages, AFrameAndItsTakingGoBothWays) {
    EXPECT_EQ(clipPlayerFrameSize(json::parse(clipPlayerFrameMessage(QSize(880, 360)).dump())), QSize(880, 360));
    EXPECT_TRUE(isClipPlayerFrameTaken(json::parse(clipPlayerFrameTakenMessage().dump())));
    EXPECT_FALSE(isClipPlayerFrameTaken(clipPlayerFrameMessage(QSize(1, 1))));
    EXPECT_FALSE(clipPlayerFrameSize(clipPlayerFrameTakenMessage()));
}

// A player's line names no frame the program would read past the shared memory.
TEST(ClipPlayerMessages, AFrameSizeTheSharedFrameCannotHoldIsNone) {
    const json rejected[] = {
        json::array({"frame", 10, 10}),
        {{"kind", "frame"}, {"width", 10}},
        {{"kind", "frames"}, {"width", 10}, {"height", 10}},
        {{"kind", 1}, {"width", 10}, {"height", 10}},
        {{"kind", "frame"}, {"width", 0}, {"height", 10}},
        {{"kind", "frame"}, {"width", -5}, {"height", 10}},
        {{"kind", "frame"}, {"width", 10.5}, {"height", 10}},
        {{"kind", "frame"}, {"width", "10"}, {"height", 10}},
        {{"kind", "frame"}, {"width", SharedFrame::maximumWidth + 1}, {"height", 10}},
        {{"kind", "frame"}, {"width", 10}, {"height", SharedFrame::maximumHeight + 1}},
        {{"kind", "frame"}, {"width", 1LL << 40}, {"height", 1LL << 40}},
    };
    for (const json &message : rejected)
        EXPECT_FALSE(clipPlayerFrameSize(message)) << message.dump();
    EXPECT_TRUE(clipPlayerFrameSize(
        {{"kind", "frame"}, {"width", SharedFrame::maximumWidth}, {"height", SharedFrame::maximumHeight}}));
}

}  // namespace
