// The shipped program in a Wayland session of each of Debian's compositors, nested in a private
// Xvfb whose keyboard, pointer and pixels stand for the user's: keys typed into a host beside the
// program all arrive, clicks reach what lies under the program's overlays, an application that
// runs through XWayland is checked, underlined under its glyphs and fixed from the card, and a
// native Wayland application is left alone.
#include "Platform/X11/XcbConnection.h"
#include "ShippedProgram.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/NestedCompositor.h"
#include "support/QStringPrinting.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>

using namespace ShippedTest;
using TestSupport::waitFor;
using TestSupport::WaylandCompositor;

namespace {

class WaylandSessionRun : public testing::TestWithParam<WaylandCompositor> {};

TEST_P(WaylandSessionRun, RunsTheShippedProgramBesideAnXWaylandAndANativeHost) {
    if (!TestSupport::requireWaylandSessionPrograms(GetParam()))
        return;
    EXPECT_EQ(TestSupport::runSuiteInWaylandSession(QStringLiteral("WaylandSession"), 300000, GetParam()), 0);
}
// sway's and KWin's sessions follow their native windows too: WaylandSwayTest.cpp and
// WaylandKwinTest.cpp run them.
INSTANTIATE_TEST_SUITE_P(Compositors, WaylandSessionRun,
                         testing::Values(WaylandCompositor::weston, WaylandCompositor::mutter,
                                         WaylandCompositor::gnomeShell),
                         [](const testing::TestParamInfo<WaylandCompositor> &info) {
                             return TestSupport::waylandCompositorName(info.param);
                         });

const QString waylandReadyText = QStringLiteral("Ready. ");
const QString waylandTypoText = QStringLiteral("This is a tset. It works.");
const QString waylandFixedText = QStringLiteral("This is a test. It works.");
const QString waylandNativeText = QStringLiteral("Native words with a tset stay as typed.");
const int waylandTypoStart = int(waylandReadyText.size()) + 10;
constexpr int waylandTypoLength = 4;

// A point of the area clear of `other`, the compositor may place the windows over each other:
// the middle of the widest band of it beside the other, a few pixels off.
std::optional<QPoint> pointClearOf(const QRect &area, const QRectF &other) {
    const QRect taken = other.toAlignedRect().adjusted(-4, -4, 4, 4);
    if (!area.intersects(taken))
        return area.center();
    const QRect bands[] = {QRect(area.topLeft(), QPoint(taken.left() - 1, area.bottom())),
                           QRect(QPoint(taken.right() + 1, area.top()), area.bottomRight()),
                           QRect(area.topLeft(), QPoint(area.right(), taken.top() - 1)),
                           QRect(QPoint(area.left(), taken.bottom() + 1), area.bottomRight())};
    const QRect *widest = nullptr;
    for (const QRect &band : bands)
        if (band.isValid() && std::min(band.width(), band.height()) >= 6 &&
            (!widest || std::min(band.width(), band.height()) > std::min(widest->width(), widest->height())))
            widest = &band;
    return widest ? std::optional(widest->center()) : std::nullopt;
}

// Where a window that filled `area` lies once a tiling compositor gave `other` a side of it:
// beside it; a window that did not span the other keeps its place.
QRect retiledBeside(const QRect &area, const QRectF &other) {
    const QRect taken = other.toAlignedRect();
    if (area.left() > taken.left() || area.right() < taken.right())
        return area;
    const QRect left(area.topLeft(), QPoint(taken.left() - 1, area.bottom()));
    const QRect right(QPoint(taken.right() + 1, area.top()), area.bottomRight());
    return left.width() >= right.width() ? left : right;
}

// The bounding box of what differs between two grabs, below the panels compositors draw along
// the top.
QRect changedArea(const QImage &before, const QImage &after) {
    QRect changed;
    for (int y = 40; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// Inside the session, with TEST_OUTER_DISPLAY naming the display the compositor draws in.
class WaylandSession : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(seat.isOpen()) << "no outer display";
        ASSERT_TRUE(x11) << "no XWayland display";
        ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
        ASSERT_NO_FATAL_FAILURE(shipped.configure(QStringLiteral("text-host"), QString()));
    }

    void TearDown() override {
        if (!HasFailure())
            return;
        std::fprintf(stderr, "--- orthova's output ---\n%s\n", shipped.output().constData());
        save(seat.grab(), "failure");
    }

    QString compositor() const { return qEnvironmentVariable("TEST_COMPOSITOR"); }
    // The screen once nothing has changed on it for a while: no window opening or fading in.
    QImage settledScreen() {
        QImage last = seat.grab();
        QElapsedTimer unchanged;
        unchanged.start();
        const bool settled = waitFor(
            [&] {
                const QImage now = seat.grab();
                if (!changedArea(last, now).isEmpty()) {
                    last = now;
                    unchanged.restart();
                }
                return unchanged.elapsed() >= 300;
            },
            30000);
        return settled ? last : QImage();
    }
    void save(const QImage &screen, const char *what) {
        TestSupport::saveRender(screen,
                                QStringLiteral("wayland-session/%1-%2.png").arg(compositor(), QLatin1String(what)));
    }

    static QString textOf(TestSupport::TextHostProcess &host) {
        return QString::fromStdString(host.send({{"command", "text"}}).value("text", ""));
    }
    int caret() { return host.send({{"command", "text"}}).value("caret", -1); }
    void caretToTheEnd() {
        const qsizetype end = textOf(host).size();
        host.send({{"command", "select"}, {"start", end}, {"end", end}});
    }

    // The host's window as XWayland's server has it: where it lies, whatever its toolkit believes.
    QRectF hostFrame() { return x11->frameOf(xcb_window_t(host.windowId())).value_or(QRectF()); }
    // The typo on the screen: the host's rectangle in its window, from the window's true place.
    QRectF typoOnScreen() {
        const nlohmann::json reply = host.send(
            {{"command", "bounds"}, {"start", waylandTypoStart}, {"length", waylandTypoLength}, {"window", true}});
        const nlohmann::json rects = reply.value("rects", nlohmann::json::array());
        if (rects.empty())
            return {};
        const nlohmann::json &rect = rects.front();
        return QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>())
            .translated(hostFrame().topLeft());
    }

    // The replacement on the card where XWayland has the card now.
    std::optional<QPoint> replacementOnTheCard(const QImage &screen, uint32_t card) {
        const std::optional<QRectF> frame = x11->frameOf(card);
        return frame ? firstPixelOf(screen, frame->toAlignedRect(), replacementColours()) : std::nullopt;
    }
    // The top-level window XWayland has under the pointer, and where.
    std::optional<std::pair<uint32_t, QPoint>> windowUnderThePointer() {
        xcb_connection_t *connection = x11->connection();
        const Platform::XcbReply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, x11->root()), nullptr));
        if (!pointer)
            return std::nullopt;
        return std::pair(uint32_t(pointer->child), QPoint(pointer->root_x, pointer->root_y));
    }

    void settingsOverTheWordHideItsUnderline() {
        const std::set<uint32_t> beforeSettings = shipped.windows(*x11);
        QProcess link;
        QProcessEnvironment linkEnvironment = QProcessEnvironment::systemEnvironment();
        linkEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), shipped.runtime.path());
        link.setProcessEnvironment(linkEnvironment);
        link.start(builtProgram("orthova"), {QStringLiteral("orthova://settings/languages")});
        const std::optional<uint32_t> settings = shipped.newWindow(*x11, beforeSettings);
        ASSERT_TRUE(settings) << "no settings window";
        link.waitForFinished(10000);
        std::optional<QRectF> settingsFrame;
        ASSERT_TRUE(waitFor([&] { return (settingsFrame = x11->frameOf(*settings)) && settingsFrame->width() > 100; }));
        QRectF word;
        // Placed over the word through the window manager, as a drag would leave it: a Super-drag
        // of a window just mapped may take the host under it while it is not raised yet.
        const auto cameOverTheWord = [&] {
            settingsFrame = x11->frameOf(*settings);
            return settingsFrame && settingsFrame->contains(word);
        };
        bool overTheWord = false;
        for (int attempt = 0; attempt < 3 && !overTheWord; ++attempt) {
            ASSERT_TRUE(settingsFrame) << "the settings window went";
            word = typoOnScreen();
            const QPointF topLeft = word.center() - QPointF(settingsFrame->width() / 2, settingsFrame->height() / 2);
            // North-west gravity, x and y given, from a pager.
            x11->sendToRoot(*settings, "_NET_MOVERESIZE_WINDOW",
                            {1u | (1u << 8) | (1u << 9) | (2u << 12), uint32_t(std::max(0.0, topLeft.x())),
                             uint32_t(std::max(0.0, topLeft.y())), 0, 0});
            x11->flush();
            overTheWord = waitFor(cameOverTheWord, 5000);
        }
        ASSERT_TRUE(overTheWord) << "the settings window never came over the word";
        QImage covered;
        EXPECT_TRUE(waitFor([&] { return underlinePixels(covered = settledScreen(), word) == 0; }))
            << "underlined over the settings window";
        save(covered, "settings-over-the-word");
        const std::optional<QPoint> inHost =
            pointClearOf(hostFrame().adjusted(15, 120, -15, -100).toAlignedRect(), *settingsFrame);
        ASSERT_TRUE(inHost) << "the settings window covers the host's editor";
        seat.click(*inHost);
        caretToTheEnd();
        ASSERT_NO_FATAL_FAILURE(expectUnderlinedUnderTheGlyphs("host-over-settings"));
        x11->sendToRoot(*settings, "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
        x11->flush();
    }

    // The program's floating widget where XWayland has it.
    std::optional<QRectF> widgetFrame() {
        for (const uint32_t window : shipped.windows(*x11))
            if (const std::optional<QRectF> frame = x11->frameOf(window); frame && frame->size() == QSizeF(88, 40))
                return frame;
        return std::nullopt;
    }

    // Whether XWayland's keyboard focus is in one of the program's windows.
    bool programHoldsTheKeyboard() {
        xcb_connection_t *connection = x11->connection();
        const Platform::XcbReply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return focus && shipped.windows(*x11).contains(focus->focus);
    }

    // Waits until the typo is underlined on the screen, and checks the underline against the
    // glyphs there: as wide as their ink within 2 pixels, right below them.
    void expectUnderlinedUnderTheGlyphs(const char *what) {
        QImage screen;
        QRectF word;
        const bool underlined = waitFor(
            [&] {
                screen = seat.grab();
                word = typoOnScreen();
                return !word.isEmpty() && underlinePixels(screen, word) > 0 &&
                       inkColumns(screen, word.toAlignedRect().adjusted(0, 0, 0, -3));
            },
            60000);
        save(screen, what);
        ASSERT_TRUE(underlined) << "no underline under " << describeRects({word});
        expectUnderlineFitsTheGlyphs(screen, word);
    }

    TestSupport::NestedSeat seat{qEnvironmentVariable("TEST_OUTER_DISPLAY")};
    ShippedProgram shipped;
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    TestSupport::TextHostProcess native;
    TestSupport::TextHostProcess host;
};
TESTSUPPORT_CHILD_CASES("WaylandSession.*");

TEST_F(WaylandSession, KeysAndClicksReachTheHostsXWaylandIsCheckedAndTheNativeHostIsLeftAlone) {
    // The native host first, found on the screen as what it changed on the settled desktop.
    const QImage desktop = settledScreen();
    ASSERT_FALSE(desktop.isNull()) << "the desktop never settled";
    ASSERT_TRUE(native.start({QStringLiteral("--wayland")}));
    QRect nativeArea;
    ASSERT_TRUE(waitFor([&] {
        // A whole window, not the first of it drawn.
        nativeArea = changedArea(desktop, settledScreen());
        return nativeArea.width() >= 300 && nativeArea.height() >= 300;
    })) << "the native host never showed";

    // The XWayland host beside it, where the compositor lets it be, holding a sentence.
    ASSERT_TRUE(host.start());
    host.send({{"command", "resize"}, {"width", 560}, {"height", 400}});
    host.send({{"command", "move"}, {"x", nativeArea.center().x() < 640 ? 700 : 10}, {"y", 60}});
    host.send({{"command", "set-text"}, {"text", waylandReadyText.toStdString()}});
    // A click in its editor, below the text, clear of the native host.
    const auto focusTheHost = [&] {
        const QRectF frame = hostFrame();
        const std::optional<QPoint> inEditor =
            pointClearOf(frame.adjusted(15, 120, -15, -100).toAlignedRect(), QRectF(nativeArea));
        ASSERT_TRUE(inEditor) << "the native host covers the XWayland host's editor: "
                              << describeRects({frame, QRectF(nativeArea)});
        seat.click(*inEditor);
        caretToTheEnd();
    };
    // Placed, and drawn there: its editor's white at the middle of the window, twice alike.
    QRectF placed;
    ASSERT_TRUE(waitFor([&] {
        const QRectF now = hostFrame();
        const bool drawn = !now.isEmpty() && seat.grab().pixel(now.center().toPoint()) == qRgb(255, 255, 255);
        const bool settled = drawn && now == placed;
        placed = drawn ? now : QRectF();
        return settled;
    })) << "the XWayland host never showed";
    nativeArea = retiledBeside(nativeArea, placed);
    ASSERT_NO_FATAL_FAILURE(focusTheHost());
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    ASSERT_TRUE(
        waitFor([&] { return shipped.checkRequests() > 0 || shipped.program.state() == QProcess::NotRunning; }, 60000))
        << "the program never checked the host's text";
    ASSERT_EQ(shipped.program.state(), QProcess::Running) << "orthova ended";

    // Every key reaches the host while the program shows its windows.
    ASSERT_TRUE(seat.type(waylandTypoText));
    ASSERT_TRUE(waitFor([&] { return textOf(host) == waylandReadyText + waylandTypoText; }, 30000))
        << textOf(host).toStdString();
    ASSERT_NO_FATAL_FAILURE(expectUnderlinedUnderTheGlyphs("underline"));
    EXPECT_FALSE(programHoldsTheKeyboard());

    // The host dragged (by any part of it, Super held) takes its underline and the program's
    // widget along.
    std::optional<QRectF> widget;
    ASSERT_TRUE(waitFor([&] { return (widget = widgetFrame()).has_value(); })) << "no widget beside the host";
    const QRectF unmoved = hostFrame();
    const QPointF besideTheHost = widget->topLeft() - unmoved.topLeft();
    const QPoint grip = (unmoved.topLeft() + QPointF(unmoved.width() / 2, 200)).toPoint();
    // Further than the check below asks: GNOME 48 starts the move some pixels into the drag.
    seat.drag(grip, grip + QPoint(0, 80), "super");
    ASSERT_TRUE(waitFor([&] { return hostFrame().top() >= unmoved.top() + 40; }))
        << "the drag never moved the host: " << describeRects({unmoved, hostFrame()});
    ASSERT_NO_FATAL_FAILURE(expectUnderlinedUnderTheGlyphs("dragged"));
    EXPECT_TRUE(waitFor([&] {
        widget = widgetFrame();
        return widget && widget->topLeft() - hostFrame().topLeft() == besideTheHost;
    })) << "the widget stayed behind: "
        << describeRects({widget.value_or(QRectF()), hostFrame()});
    save(settledScreen(), "dragged-widget");

    // The settings window, dragged over the underlined word, hides its underline; the host
    // clicked back over it shows it again. (weston publishes no stacking order.)
    if (compositor() != u"Weston") {
        ASSERT_NO_FATAL_FAILURE(settingsOverTheWordHideItsUnderline());
    }

    // A click on the native host reaches it through whatever the program shows, and so do keys;
    // the program follows nothing of it and changes none of its text.
    const QRectF frame = hostFrame();
    const std::optional<QPoint> inNative = pointClearOf(nativeArea.adjusted(15, 120, -15, -100), frame);
    ASSERT_TRUE(inNative) << "the XWayland host covers the native host's editor: "
                          << describeRects({frame, QRectF(nativeArea)});
    seat.click(*inNative);
    ASSERT_TRUE(seat.type(waylandNativeText));
    EXPECT_TRUE(waitFor([&] { return textOf(native) == waylandNativeText; }, 30000))
        << "the native host has " << textOf(native).toStdString();
    EXPECT_TRUE(waitFor([&] { return shipped.output().contains("text-host cannot be placed on the screen"); }, 30000))
        << "the native host never came to the front";
    // The XWayland host's underlines go while it is behind.
    QImage nativeFront;
    EXPECT_TRUE(waitFor([&] {
        nativeFront = seat.grab();
        return pixelsOf(nativeFront, nativeArea, spellingColour()).isEmpty();
    })) << "underlined over the native host";
    save(nativeFront, "native");
    EXPECT_EQ(textOf(native), waylandNativeText);

    // Back in the XWayland host: a click on the underlined word reaches the host, through the
    // overlay where it covers the word, and opens the card.
    ASSERT_NO_FATAL_FAILURE(focusTheHost());
    ASSERT_NO_FATAL_FAILURE(expectUnderlinedUnderTheGlyphs("underline-again"));
    const std::set<uint32_t> shownBefore = shipped.windows(*x11);
    const QRectF word = typoOnScreen();
    seat.click(word.center().toPoint());
    EXPECT_TRUE(waitFor([&] {
        const int at = caret();
        return at >= waylandTypoStart && at <= waylandTypoStart + waylandTypoLength;
    })) << "the click on the underline never reached the host: its caret is at "
        << caret();
    const std::optional<uint32_t> card = shipped.newWindow(*x11, shownBefore);
    ASSERT_TRUE(card) << "no card appeared after a click on the underline";
    std::optional<QRectF> cardFrame;
    ASSERT_TRUE(waitFor([&] {
        cardFrame = x11->frameOf(*card);
        return cardFrame && !cardFrame->isEmpty();
    }));
    // Where the program put it, at the word, and on the screen.
    EXPECT_GE(cardFrame->bottom(), word.top());
    EXPECT_LE(std::abs(cardFrame->center().x() - word.center().x()), cardFrame->width());
    // On the screen, with the replacement in the selected text's colour.
    QImage screen;
    std::optional<QPoint> replacement;
    EXPECT_TRUE(waitFor([&] {
        screen = seat.grab();
        replacement = replacementOnTheCard(screen, *card);
        return replacement.has_value();
    })) << "the card never showed its replacement on the screen";
    save(screen, "card");
    EXPECT_EQ(textOf(host), waylandReadyText + waylandTypoText) << "the click changed the host's text";
    ASSERT_TRUE(replacement);
    // A press goes to the window XWayland has under the pointer, and under load that has been
    // the host's frame below the card drawn over it: the press then moves the host's caret and
    // the card closes, as the pointer is off it for the program. So the pointer rests on the
    // replacement, as the card lies now, until XWayland has it over a window of the program, and
    // a failure names the window it has there.
    std::optional<std::pair<uint32_t, QPoint>> under;
    ASSERT_TRUE(waitFor([&] {
        replacement = replacementOnTheCard(seat.grab(), *card);
        if (!replacement)
            return false;
        seat.moveTo(*replacement + QPoint(1, 0));
        seat.moveTo(*replacement);
        return waitFor(
            [&] {
                under = windowUnderThePointer();
                return under && under->second == *replacement && shipped.windows(*x11).contains(under->first);
            },
            1000);
    })) << "XWayland never had the pointer over the card's replacement: the card "
        << *card << " at " << describeRects({x11->frameOf(*card).value_or(QRectF())}) << ", the pointer over "
        << (under ? under->first : 0) << " at " << (under ? under->second.x() : -1) << ", "
        << (under ? under->second.y() : -1) << " (the host " << host.windowId() << ")";
    seat.click(*replacement);
    EXPECT_TRUE(waitFor([&] { return textOf(host) == waylandReadyText + waylandFixedText; }, 30000))
        << "the host has " << textOf(host).toStdString();

    // The keyboard stayed the host's through it all.
    caretToTheEnd();
    ASSERT_TRUE(seat.type(QStringLiteral(" Done.")));
    EXPECT_TRUE(waitFor([&] { return textOf(host) == waylandReadyText + waylandFixedText + QStringLiteral(" Done."); }))
        << textOf(host).toStdString();
    EXPECT_FALSE(programHoldsTheKeyboard());
    EXPECT_EQ(textOf(native), waylandNativeText) << "the native host's text changed";
    // The user was told once what the session gets; on GNOME Shell, that the program's extension
    // follows native applications from the next login.
    const char *notice = compositor() == u"GnomeShell" ? "showShellExtensionNotice() > GNOME Shell extension"
                                                       : "showWaylandSessionNotice() > Wayland session";
    EXPECT_EQ(shipped.output().count(notice), 1) << notice;

    // No tray runs here: the program's own button, below weston's panel (32 px at the top), opens
    // the popover at a click.
    const std::optional<QRectF> button = shipped.popoverButton(*x11);
    ASSERT_TRUE(button) << "no button for the popover";
    if (compositor() == u"Weston") {
        EXPECT_GE(button->top(), 32) << "the button lies under weston's panel";
    }
    const qsizetype openings = shipped.output().count("Event: opened_menubar_popover");
    seat.click(button->center().toPoint());
    EXPECT_TRUE(waitFor([&] { return shipped.output().count("Event: opened_menubar_popover") > openings; }))
        << "a click on the button at " << describeRects({*button}) << " never opened the popover";
}

// Asked to, every text host is a native Wayland client there, with the same commands: no X11
// window of its own, positions of its window, its text as set.
TEST_F(WaylandSession, TheTextHostsRunNativelyWhenAsked) {
    for (const TestSupport::TextHostKind kind :
         {TestSupport::TextHostKind::qt6, TestSupport::TextHostKind::gtk3, TestSupport::TextHostKind::gtk4}) {
        SCOPED_TRACE(TestSupport::textHostKindName(kind));
        TestSupport::TextHostProcess wayland(kind);
        ASSERT_TRUE(wayland.start({QStringLiteral("--wayland")}));
        EXPECT_FALSE(x11->clientInside(xcb_window_t(wayland.windowId())).has_value());
        for (const xcb_window_t top : x11->mappedChildren(x11->root()))
            EXPECT_NE(x11->processOf(top), wayland.pid()) << "an X11 window of the native host";
        wayland.send({{"command", "set-text"}, {"text", "Native text."}});
        EXPECT_EQ(textOf(wayland), QStringLiteral("Native text."));
        EXPECT_FALSE(wayland.send({{"command", "bounds"}, {"start", 0}, {"length", 6}})
                         .value("rects", nlohmann::json::array())
                         .empty());
    }
}

}  // namespace
