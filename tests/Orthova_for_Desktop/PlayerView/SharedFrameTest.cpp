#include "Orthova_for_Desktop/PlayerView/SharedFrame.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace Orthova;

namespace {

QImage pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

// The other side's view of the same memory, through a copy of its descriptor as a child gets it.
std::unique_ptr<SharedFrame> otherSide(const SharedFrame &frame) {
    return SharedFrame::inherited(::fcntl(frame.descriptor(), F_DUPFD_CLOEXEC, 0));
}

TEST(SharedFrame, WhatOneSideWritesTheOtherReads) {
    const std::unique_ptr<SharedFrame> program = SharedFrame::create();
    ASSERT_NE(program, nullptr);
    EXPECT_GT(program->descriptor(), SharedFrame::childDescriptor);
    const std::unique_ptr<SharedFrame> player = otherSide(*program);
    ASSERT_NE(player, nullptr);
    // An odd width: lines are packed, not padded.
    const QImage written = pattern(QSize(333, 121));
    ASSERT_EQ(player->write(written.convertToFormat(QImage::Format_ARGB32)), written.size());
    const QImage read = program->read(written.size());
    EXPECT_EQ(read, written);
    // The copy stays what it was when the next frame comes.
    player->write(pattern(QSize(333, 121)).mirrored());
    EXPECT_EQ(read, written);
}

TEST(SharedFrame, ALargerFrameIsScaledDownToFit) {
    const std::unique_ptr<SharedFrame> frame = SharedFrame::create();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->write(pattern(QSize(3840, 1080))), QSize(1920, 540));
    EXPECT_EQ(frame->write(QImage()), QSize());
}

TEST(SharedFrame, SizesItCannotHoldReadAsNothing) {
    const std::unique_ptr<SharedFrame> frame = SharedFrame::create();
    ASSERT_NE(frame, nullptr);
    for (const QSize size : {QSize(0, 10), QSize(10, -1), QSize(SharedFrame::maximumWidth + 1, 1),
                             QSize(1, SharedFrame::maximumHeight + 1)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        EXPECT_TRUE(frame->read(size).isNull());
    }
    EXPECT_FALSE(frame->read(QSize(SharedFrame::maximumWidth, SharedFrame::maximumHeight)).isNull());
}

// A descriptor that is no shared frame of ours (a pipe, a file of another size) is not mapped.
TEST(SharedFrame, OnlyAFrameMadeByTheParentIsTaken) {
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    EXPECT_EQ(SharedFrame::inherited(pipeEnds[0]), nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    QTemporaryFile small;
    ASSERT_TRUE(small.open());
    small.write("frame");
    small.flush();
    EXPECT_EQ(SharedFrame::inherited(int(small.handle())), nullptr);
    EXPECT_EQ(SharedFrame::inherited(-1), nullptr);
}

}  // namespace
