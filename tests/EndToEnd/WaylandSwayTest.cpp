// The shipped program in a sway session nested in a private Xvfb, beside native GTK 3, GTK 4 and
// Qt 6 hosts and an XWayland one, each in turn: a typo typed with wtype is underlined under its
// glyphs in a grim grab, a click on it opens the card, the fix from the card lands, and a click
// beside the underline reaches the host.
#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"
#include "Platform/X11/XcbConnection.h"
#include "ShippedProgram.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/NestedCompositor.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"
#include "support/WaylandScreen.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

using namespace ShippedTest;
using TestSupport::TextHostKind;
using TestSupport::waitFor;

namespace {

TEST(WaylandSwayRun, FollowsNativeAndXWaylandHosts) {
    if (!TestSupport::requireWaylandSessionPrograms(TestSupport::WaylandCompositor::sway) ||
        !TestSupport::requirePrograms({QStringLiteral("grim"), QStringLiteral("wtype")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInWaylandSession(QStringLiteral("WaylandSway"), 400000,
                                                    TestSupport::WaylandCompositor::sway),
              0);
}

const QString swayReadyText = QStringLiteral("Ready. ");
const QString swayTypoText = QStringLiteral("This is a tset. It works.");
const QString swayFixedText = QStringLiteral("This is a test. It works.");
const int swayTypoStart = int(swayReadyText.size()) + 10;
constexpr int swayTypoLength = 4;

struct SwayHost {
    const char *name;
    TextHostKind kind;
    bool native;
};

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
        save(grab(), "failure");
    }

    QImage grab() { return TestSupport::grabWaylandScreen(qEnvironmentVariable("WAYLAND_DISPLAY")); }
    void save(const QImage &screen, const QString &what) {
        TestSupport::saveRender(screen, QStringLiteral("wayland-sway/%1.png").arg(what));
    }

    QString textOf(TestSupport::TextHostProcess &host) {
        return QString::fromStdString(host.send({{"command", "text"}}).value("text", ""));
    }
    int caretOf(TestSupport::TextHostProcess &host) { return host.send({{"command", "text"}}).value("caret", -1); }

    // The host's toplevel as sway has it: its client's window, where its window coordinates start.
    std::optional<Platform::CompositorWindow> windowOf(const TestSupport::TextHostProcess &host) {
        sway->refresh();
        for (const Platform::CompositorWindow &window : sway->windows())
            if (window.pid == host.pid() && !window.geometry.isEmpty())
                return window;
        return std::nullopt;
    }
    // The typo on the screen: the host's rectangle in its window, from the window's place.
    QRectF typoOnScreen(TestSupport::TextHostProcess &host) {
        const std::optional<Platform::CompositorWindow> window = windowOf(host);
        const nlohmann::json reply =
            host.send({{"command", "bounds"}, {"start", swayTypoStart}, {"length", swayTypoLength}, {"window", true}});
        const nlohmann::json rects = reply.value("rects", nlohmann::json::array());
        if (!window || rects.empty())
            return {};
        const nlohmann::json &rect = rects.front();
        return QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>())
            .translated(window->geometry.topLeft());
    }

    // Types through a virtual keyboard of wtype's, which waits before its first key (a keyboard
    // that just came loses it otherwise).
    static bool typeWithWtype(const QString &text) {
        QProcess wtype;
        wtype.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("300"), text});
        return wtype.waitForFinished(30000) && wtype.exitCode() == 0;
    }

    // Whether XWayland's keyboard focus is in one of the program's windows.
    bool programHoldsTheKeyboard() {
        xcb_connection_t *connection = x11->connection();
        const Platform::XcbReply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return focus && shipped.windows(*x11).contains(focus->focus);
    }

    // The road a user takes in one host: type, see the underline under the glyphs, open the
    // card on the word, take the fix, click beside the word.
    void followsTheHost(const SwayHost &each) {
        TestSupport::TextHostProcess host(each.kind);
        ASSERT_TRUE(host.start(each.native ? QStringList{QStringLiteral("--wayland")} : QStringList{}));
        ASSERT_TRUE(waitFor([&] {
            sway->refresh();
            const std::optional<Platform::CompositorWindow> focused = sway->focusedWindow();
            return focused && focused->pid == host.pid();
        })) << "the host never came to the front";
        const std::optional<Platform::CompositorWindow> window = windowOf(host);
        ASSERT_TRUE(window);
        ASSERT_EQ(window->xwayland, !each.native) << "the host runs where it was asked to";
        host.send({{"command", "set-text"}, {"text", swayReadyText.toStdString()}});
        host.send({{"command", "focus"}});
        host.send({{"command", "select"}, {"start", swayReadyText.size()}, {"end", swayReadyText.size()}});

        ASSERT_TRUE(typeWithWtype(swayTypoText));
        ASSERT_TRUE(waitFor([&] { return textOf(host) == swayReadyText + swayTypoText; }, 30000))
            << "the host has " << textOf(host).toStdString();

        // Underlined in a grim grab, as wide as the glyphs' ink within 2 pixels, right below them.
        QImage screen;
        QRectF word;
        const bool underlined = waitFor(
            [&] {
                screen = grab();
                word = typoOnScreen(host);
                return !word.isEmpty() && underlinePixels(screen, word) > 0;
            },
            60000);
        save(screen, QStringLiteral("%1-underline").arg(QLatin1String(each.name)));
        ASSERT_TRUE(underlined) << "no underline under " << describeRects({word});
        ASSERT_NO_FATAL_FAILURE(expectUnderlineFitsTheGlyphs(screen, word));
        EXPECT_FALSE(programHoldsTheKeyboard());

        // A click on the word opens the card, which shows the replacement; a click on it fixes.
        const std::set<uint32_t> shownBefore = shipped.windows(*x11);
        seat.click(word.center().toPoint());
        const std::optional<uint32_t> card = shipped.newWindow(*x11, shownBefore);
        ASSERT_TRUE(card) << "no card appeared after a click on the underline";
        std::optional<QPoint> replacement;
        EXPECT_TRUE(waitFor([&] {
            const std::optional<QRectF> frame = x11->frameOf(*card);
            screen = grab();
            replacement = frame ? firstPixelOf(screen, frame->toAlignedRect(), replacementColours()) : std::nullopt;
            return replacement.has_value();
        })) << "the card never showed its replacement";
        save(screen, QStringLiteral("%1-card").arg(QLatin1String(each.name)));
        ASSERT_TRUE(replacement);
        seat.click(*replacement);
        EXPECT_TRUE(waitFor([&] { return textOf(host) == swayReadyText + swayFixedText; }, 30000))
            << "the host has " << textOf(host).toStdString();

        // Beside the underline the click is the host's: its caret goes there.
        const std::size_t end = textOf(host).size();
        host.send({{"command", "select"}, {"start", end}, {"end", end}});
        ASSERT_TRUE(waitFor([&] { return underlinePixels(grab(), word) == 0; })) << "the fixed word stays underlined";
        seat.click(QPoint(int(word.left()) - 30, int(word.center().y())));
        EXPECT_TRUE(waitFor([&] { return caretOf(host) < swayTypoStart; }))
            << "the click beside the word never reached the host: its caret is at " << caretOf(host);
        EXPECT_FALSE(programHoldsTheKeyboard());
    }

    TestSupport::NestedSeat seat{qEnvironmentVariable("TEST_OUTER_DISPLAY")};
    ShippedProgram shipped;
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<Platform::SwayIpcWindows> sway =
        Platform::SwayIpcWindows::connect(qEnvironmentVariable("SWAYSOCK"));
};

TEST_F(WaylandSway, UnderlinesOpensTheCardAndFixesInNativeAndXWaylandHosts) {
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    const SwayHost hosts[] = {
        {"gtk3", TextHostKind::gtk3, true},
        {"gtk4", TextHostKind::gtk4, true},
        {"qt6", TextHostKind::qt6, true},
        {"xwayland-qt6", TextHostKind::qt6, false},
    };
    for (const SwayHost &each : hosts) {
        SCOPED_TRACE(each.name);
        followsTheHost(each);
        ASSERT_EQ(shipped.program.state(), QProcess::Running) << "orthova ended";
    }
    EXPECT_EQ(shipped.output().count("showWaylandSessionNotice()"), 0) << "native windows are followed here";
}

}  // namespace
