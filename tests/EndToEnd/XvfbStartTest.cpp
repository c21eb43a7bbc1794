// The private X servers of the desktop tests keep off the display numbers that the compositors'
// XWayland servers search, and pass over a number another server holds.
#include "support/RequiredPrograms.h"
#include "support/XvfbStart.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

// The wlroots XWayland of sway searches :0 to :32 and no further.
constexpr int highestCompositorDisplay = 32;

bool answers(const QString &display) {
    xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const bool connected = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return connected;
}

TEST(XvfbStart, TwoServersOfOneTestGetTheirOwnDisplaysAboveTheCompositorsRange) {
    if (!TestSupport::requirePrograms({QStringLiteral("Xvfb")}))
        return;
    const QStringList arguments{QStringLiteral("-nolisten"), QStringLiteral("tcp")};
    QProcess first;
    QProcess second;
    // The second starts where the first did, on a number just taken.
    const QString firstDisplay = TestSupport::startXvfbAboveCompositorDisplays(first, arguments);
    const QString secondDisplay = TestSupport::startXvfbAboveCompositorDisplays(second, arguments);
    ASSERT_FALSE(firstDisplay.isEmpty());
    ASSERT_FALSE(secondDisplay.isEmpty()) << "a taken number was not passed over";
    EXPECT_NE(firstDisplay, secondDisplay);
    for (const QString &display : {firstDisplay, secondDisplay}) {
        EXPECT_GT(display.mid(1).toInt(), highestCompositorDisplay) << display.toStdString();
        EXPECT_TRUE(answers(display)) << display.toStdString();
    }
    for (QProcess *server : {&first, &second}) {
        server->terminate();
        server->waitForFinished();
    }
}

}  // namespace
