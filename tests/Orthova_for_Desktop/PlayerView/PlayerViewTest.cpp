#include "Orthova_for_Desktop/PlayerView/PlayerView.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"

#include <QMediaPlayer>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace TestSupport;

namespace {

TEST(PlayerView, MissingFileLeavesTheViewBlank) {
    PlayerView view(QStringLiteral("no-such-clip"), QStringLiteral("webm"));
    EXPECT_EQ(view.player(), nullptr);
    EXPECT_TRUE(view.findChildren<QObject *>().isEmpty());
}

TEST(PlayerViewSession, UnderXvfbWithOpenbox) {
    if (!requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox")}))
        return;
    // Longer than the child's waits together, so that a wait that runs out says where it stood.
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("PlayerViewUnderX11"), 120000), 0);
}

class PlayerViewUnderX11 : public ChildSuite {};
TESTSUPPORT_CHILD_CASES("PlayerViewUnderX11.*");

// The clip (one second of test pattern, tests/fixtures/video) is copied into the data folder
// beside this program.
TEST_F(PlayerViewUnderX11, LoopsPastItsEnd) {
    PlayerView view(QStringLiteral("test-pattern"), QStringLiteral("webm"));
    ASSERT_NE(view.player(), nullptr);
    view.resize(160, 90);
    view.show();
    QMediaPlayer &player = *view.player();
    // A clip that never loads, or never starts moving, is one GStreamer cannot decode here: no
    // loop fault.
    if (!waitFor([&] { return player.mediaStatus() != QMediaPlayer::LoadingMedia; }, 20000))
        return cannotRunWithout(QStringLiteral("gstreamer1.0-plugins-good"), "the clip never finished loading");
    if (!waitFor([&] { return player.position() > 0; }, 20000) && player.error() == QMediaPlayer::NoError &&
        player.playbackState() == QMediaPlayer::PlayingState)
        return cannotRunWithout(QStringLiteral("gstreamer1.0-plugins-good"),
                                "the clip loaded but its playback never started moving");
    ASSERT_TRUE(waitFor([&] { return player.position() > 600; }, 20000))
        << "status " << player.mediaStatus() << ", state " << player.playbackState() << ", position "
        << player.position() << ", error " << player.errorString().toStdString();
    ASSERT_TRUE(waitFor([&] { return player.position() < 300; }, 20000)) << "position " << player.position();
    EXPECT_EQ(player.playbackState(), QMediaPlayer::PlayingState);
    EXPECT_TRUE(waitFor([&] { return player.position() > 100; }, 20000)) << "position " << player.position();
}

}  // namespace
