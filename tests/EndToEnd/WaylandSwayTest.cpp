// The shipped program in a sway session nested in a private Xvfb, beside native GTK 3, GTK 4 and
// Qt 6 hosts and an XWayland one, each in turn: a typo typed with wtype is underlined under its
// glyphs in a grim grab, a click on it opens the card, the fix from the card lands, and a click
// beside the underline reaches the host.
#include "NativeHostRoad.h"
#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"
#include "Platform/X11/XcbConnection.h"
#include "ShippedProgram.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/NestedCompositor.h"
#include "support/WaylandScreen.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

using namespace ShippedTest;
using TestSupport::TextHostKind;

namespace {

TEST(WaylandSwayRun, FollowsNativeAndXWaylandHosts) {
    if (!TestSupport::requireWaylandSessionPrograms(TestSupport::WaylandCompositor::sway) ||
        !TestSupport::requirePrograms({QStringLiteral("grim"), QStringLiteral("wtype")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInWaylandSession(QStringLiteral("WaylandSway"), 400000,
                                                    TestSupport::WaylandCompositor::sway),
              0);
}

TESTSUPPORT_CHILD_CASES("WaylandSway.*");

// Inside the session, with TEST_OUTER_DISPLAY naming the display sway draws in.
class WaylandSway : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(seat.isOpen()) << "no outer display";
        ASSERT_TRUE(x11) << "no XWayland display";
        ASSERT_TRUE(sway) << "sway does not answer on its socket";
        ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
        ASSERT_NO_FATAL_FAILURE(shipped.configure(QStringLiteral("text-host"), QString()));
        Orthova::AppGroupDefaults::shared()->setEnabledApps(QStringList{
            QStringLiteral("text-host"), QStringLiteral("text-host-gtk3"), QStringLiteral("text-host-gtk4")});
    }

    void TearDown() override {
        if (!HasFailure())
            return;
        std::fprintf(stderr, "--- orthova's output ---\n%s\n", shipped.output().constData());
        road.save(grab(), QStringLiteral("failure"));
    }

    QImage grab() { return TestSupport::grabWaylandScreen(qEnvironmentVariable("WAYLAND_DISPLAY")); }
    // Types through a virtual keyboard of wtype's, which waits before its first key (a keyboard
    // that just came loses it otherwise).
    static bool typeWithWtype(const QString &text) {
        QProcess wtype;
        wtype.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("300"), text});
        return wtype.waitForFinished(30000) && wtype.exitCode() == 0;
    }

    TestSupport::NestedSeat seat{qEnvironmentVariable("TEST_OUTER_DISPLAY")};
    ShippedProgram shipped;
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<Platform::SwayIpcWindows> sway =
        Platform::SwayIpcWindows::connect(qEnvironmentVariable("SWAYSOCK"));
    NativeHostRoad road{QStringLiteral("wayland-sway"), seat, shipped, *x11, *sway, [this] { return grab(); },
                        &WaylandSway::typeWithWtype};
};

TEST_F(WaylandSway, UnderlinesOpensTheCardAndFixesInNativeAndXWaylandHosts) {
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    const NativeHost hosts[] = {
        {"gtk3", TextHostKind::gtk3, true},
        {"gtk4", TextHostKind::gtk4, true},
        {"qt6", TextHostKind::qt6, true},
        {"xwayland-qt6", TextHostKind::qt6, false},
    };
    for (const NativeHost &each : hosts) {
        SCOPED_TRACE(each.name);
        road.follow(each);
        ASSERT_EQ(shipped.program.state(), QProcess::Running) << "orthova ended";
    }
    EXPECT_EQ(shipped.output().count("showWaylandSessionNotice()"), 0) << "native windows are followed here";
}

}  // namespace
