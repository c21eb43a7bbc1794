#include "Orthova_for_Desktop/PlayerView/ChildPlayerView.h"
#include "support/RequiredPrograms.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

using namespace Orthova;
using namespace TestSupport;

namespace {

bool mapsHold(qint64 pid, const char *library) {
    QFile maps(pid ? QStringLiteral("/proc/%1/maps").arg(pid) : QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// What Qt Multimedia decodes with: GStreamer up to Qt 6.4 (Debian 12), FFmpeg from Qt 6.5 on (its
// default, and the only back end Debian 13 ships).
constexpr const char *decoderLibrary = QT_VERSION < QT_VERSION_CHECK(6, 5, 0) ? "libgstreamer" : "libavcodec";

// The test pattern's frames (one second at 10 a second).
constexpr int clipFrames = 10;

bool processRuns(qint64 pid) { return QDir(QStringLiteral("/proc/%1").arg(pid)).exists(); }

class ChildPlayerViewTest : public testing::Test {
protected:
    void SetUp() override { ChildPlayerView::setPlayerProgram(QStringLiteral(ORTHOVA_BIN_DIR "/orthova")); }
    void TearDown() override { ChildPlayerView::setPlayerProgram({}); }
};

TEST_F(ChildPlayerViewTest, AMissingClipStartsNoPlayer) {
    const ChildPlayerView view(QStringLiteral("no-such-clip"), QStringLiteral("webm"));
    EXPECT_FALSE(view.hasPlayer());
    EXPECT_TRUE(view.frame().isNull());
}

// Without the program's binary beside this one, the default starts nothing (and never this test
// program again).
TEST_F(ChildPlayerViewTest, NoPlayerWhereTheProgramIsMissing) {
    ChildPlayerView::setPlayerProgram({});
    const ChildPlayerView view(QStringLiteral("test-pattern"), QStringLiteral("webm"));
    EXPECT_FALSE(view.hasPlayer());
}

// The clip (one second of test pattern, tests/fixtures/video) plays in the player process, past
// its end; this process loads no media library; the player ends with the view.
TEST_F(ChildPlayerViewTest, PlaysInItsOwnProcessPastItsEndAndEndsWithTheView) {
    auto view = std::make_unique<ChildPlayerView>(QStringLiteral("test-pattern"), QStringLiteral("webm"));
    ASSERT_TRUE(view->hasPlayer());
    const qint64 player = view->playerProcessId();
    ASSERT_GT(player, 0);
    if (!waitFor([&] { return view->framesShown() > 0; }, 20000))
        return cannotRunWithout(QStringLiteral("gstreamer1.0-plugins-good"), "the player showed no frame");
    const QImage first = view->frame();
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(waitFor([&] { return view->frame() != first; }, 10000)) << "the clip stands still";
    // More frames than the clip has: it started again.
    EXPECT_TRUE(waitFor([&] { return view->framesShown() > clipFrames + 5; }, 30000))
        << "the clip stopped at its end after " << view->framesShown() << " frames";
    EXPECT_FALSE(mapsHold(0, decoderLibrary));
    EXPECT_TRUE(mapsHold(player, decoderLibrary));
    view.reset();
    EXPECT_TRUE(waitFor([&] { return !processRuns(player); }, 5000));
}

}  // namespace
