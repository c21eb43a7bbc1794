#include "Orthova_for_Desktop/AICursor/impl/PositionMemory.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orthova;

namespace {

// A memory over a read that answers as told and records whether each read logged.
struct PositionMemoryReads {
    std::optional<CSM::CSMRect> ask() {
        return memory.position(
            snapshot,
            [this] {
                ++probes;
                return lastCharacter;
            },
            [this](bool logs) {
                reads.push_back(logs);
                return answer;
            });
    }
    // Frames until the next read, at most limit.
    int framesUntilRead(int limit = 200) {
        const std::size_t before = reads.size();
        for (int frame = 1; frame <= limit; ++frame) {
            ask();
            if (reads.size() != before)
                return frame;
        }
        return -1;
    }

    PositionMemory memory;
    PositionMemory::Snapshot snapshot;
    std::optional<QRectF> lastCharacter = QRectF(10, 10, 8, 16);
    std::optional<CSM::CSMRect> answer;
    std::vector<bool> reads;
    int probes = 0;
};

const CSM::CSMRect place{QRectF(10, 10, 8, 16), CSM::CoordinateSystem()};

TEST(PositionMemory, ReadsAgainOnlyWhenWhatItReadFromChanged) {
    PositionMemoryReads memory;
    memory.answer = place;
    EXPECT_EQ(memory.ask(), place);
    EXPECT_EQ(memory.framesUntilRead(), -1) << "a found place is kept while nothing changes";

    memory.snapshot.changes = 1;
    EXPECT_EQ(memory.framesUntilRead(), 1) << "a trigger or an outcome";
    memory.snapshot.range = Platform::TextRange{3, 4};
    EXPECT_EQ(memory.framesUntilRead(), 1) << "another selection";
    memory.lastCharacter = QRectF(10, 26, 8, 16);
    EXPECT_EQ(memory.framesUntilRead(), PositionMemory::framesPerProbe) << "the text moved";
    EXPECT_EQ(memory.reads, std::vector<bool>(4, true)) << "each new read logs";
}

// Text that stays put is looked at less and less often, down to once a second; once it moved,
// ten times a second again.
TEST(PositionMemory, TheLookAtTheLastCharacterSlowsWhileTheTextStaysPut) {
    PositionMemoryReads memory;
    memory.answer = place;
    memory.ask();
    const auto framesUntilProbe = [&] {
        const int before = memory.probes;
        for (int frame = 1; frame <= 200; ++frame) {
            memory.ask();
            if (memory.probes != before)
                return frame;
        }
        return -1;
    };
    std::vector<int> gaps;
    for (int probe = 0; probe < 6; ++probe)
        gaps.push_back(framesUntilProbe());
    EXPECT_EQ(gaps, (std::vector<int>{6, 12, 24, 48, 60, 60}));
    memory.lastCharacter = QRectF(10, 26, 8, 16);
    EXPECT_EQ(memory.framesUntilRead(), PositionMemory::longestProbeFrames) << "seen at the next look";
    EXPECT_EQ(framesUntilProbe(), PositionMemory::framesPerProbe);
}

TEST(PositionMemory, AFailedReadIsTriedAgainQuietlyAndLessOften) {
    PositionMemoryReads memory;
    EXPECT_EQ(memory.ask(), std::nullopt);
    EXPECT_EQ(memory.framesUntilRead(), PositionMemory::firstRetryFrames) << "within the grace of 14 frames";
    EXPECT_EQ(memory.framesUntilRead(), 2 * PositionMemory::firstRetryFrames);
    EXPECT_EQ(memory.reads, (std::vector<bool>{true, false, false}));
    for (int retry = 0; retry < 5; ++retry)
        memory.framesUntilRead();
    EXPECT_EQ(memory.framesUntilRead(), PositionMemory::longestRetryFrames);

    memory.answer = place;
    memory.framesUntilRead();
    EXPECT_EQ(memory.ask(), place);
    EXPECT_EQ(memory.reads.back(), true) << "the read that found the place again logs it";
}

}  // namespace
