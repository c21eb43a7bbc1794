// The program as a user starts it, on a private desktop: build/bin/orthova as a process of its
// own, configured only through its configuration file and settings, beside local-backend and
// the text host. Nothing here wires the program: a typo typed into the host must come out as
// an underline on the screen, a click on it must open the card, and a click on the card's
// replacement must write it into the host.
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "Platform/Tasks/TaskClock.h"
#include "ShippedProgram.h"
#include "support/DesktopSession.h"
#include "support/HostSuite.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

using namespace Orthova;
using namespace ShippedTest;
using TestSupport::waitFor;

namespace {

using TestSupport::TextHostKind;

class ShippedEndToEndSession : public testing::TestWithParam<TextHostKind> {};

TEST_P(ShippedEndToEndSession, RunsOnTheRealDesktop) {
    ASSERT_EQ(TestSupport::missingDesktopPrograms(), std::nullopt);
    EXPECT_EQ(TestSupport::runHostSuiteInDesktopSession(QStringLiteral("Hosts/ShippedEndToEnd"), GetParam(), 300000),
              0);
}
INSTANTIATE_TEST_SUITE_P(Hosts, ShippedEndToEndSession, TestSupport::textHostKinds(),
                         TestSupport::textHostKindTestName);

// The host holds a sentence before the program starts: its first check tells that the program
// follows the host.
const QString shippedReadyText = QStringLiteral("Ready. ");
const QString shippedTypoText = QStringLiteral("This is a tset. It works.");
const QString shippedFixedText = QStringLiteral("This is a test. It works.");
const int shippedTypoStart = int(shippedReadyText.size()) + 10;
constexpr int shippedTypoLength = 4;

// One kind of text host in its own desktop session; the cases skip outside it.
class ShippedEndToEnd : public TestSupport::HostSuite {
protected:
    void SetUp() override {
        HostSuite::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(x11 && poster) << "no X display with XTEST";
        ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
        ASSERT_NO_FATAL_FAILURE(shipped.configure(hostIdentity(), QStringLiteral("x11")));
        ASSERT_TRUE(host.start());
        host.send({{"command", "move"}, {"x", 60}, {"y", 60}});
        host.send({{"command", "focus"}});
        host.send({{"command", "set-text"}, {"text", shippedReadyText.toStdString()}});
        host.send({{"command", "select"}, {"start", shippedReadyText.size()}, {"end", shippedReadyText.size()}});
        ASSERT_TRUE(waitFor([&] { return activeWindow() == host.windowId(); }, 30000))
            << "the host never became active";
        ASSERT_NO_FATAL_FAILURE(shipped.start());
    }

    void TearDown() override {
        if (HasFailure())
            std::fprintf(stderr, "--- orthova's output ---\n%s\n", shipped.output().constData());
        HostSuite::TearDown();
    }

    // What the workspace knows the host by: it has no desktop file, so its executable's name.
    QString hostIdentity() const { return QFileInfo(TestSupport::TextHostProcess::program(kind())).fileName(); }
    QString hostName() const { return QString::fromStdString(TestSupport::textHostKindName(kind())).toLower(); }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }

    std::set<uint32_t> programWindows() { return shipped.windows(*x11); }

    // The host's rectangles for the typo, in accessibility coordinates.
    QList<QRectF> typoBounds() {
        QList<QRectF> rects;
        const nlohmann::json reply =
            host.send({{"command", "bounds"}, {"start", shippedTypoStart}, {"length", shippedTypoLength}});
        for (const auto &rect : reply.value("rects", nlohmann::json::array()))
            rects << QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>());
        return rects;
    }

    static QImage grabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    void click(QPoint at) {
        xcb_connection_t *connection = x11->connection();
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x11->root(), int16_t(at.x()),
                            int16_t(at.y()), 0);
        for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)})
            xcb_test_fake_input(connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    QString hostText() { return QString::fromStdString(host.send({{"command", "text"}}).value("text", "")); }

    ShippedProgram shipped;
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<Platform::X11KeyEventPoster> poster = Platform::X11KeyEventPoster::create();
    TestSupport::TextHostProcess host{kind()};
};

TEST_P(ShippedEndToEnd, ATypoIsUnderlinedOnTheScreenAndAClickOnItOpensTheCard) {
    // The program follows the host once it has checked what the host held.
    const bool followed =
        waitFor([&] { return shipped.checkRequests() > 0 || shipped.program.state() == QProcess::NotRunning; }, 60000);
    ASSERT_TRUE(followed) << "the program never checked the host's text";
    ASSERT_EQ(shipped.program.state(), QProcess::Running) << "orthova ended";

    poster->post({.unicodeString = shippedTypoText});
    const auto lastKey = Platform::TaskClock::shared()->now();
    ASSERT_TRUE(waitFor([&] { return hostText() == shippedReadyText + shippedTypoText; }, 30000))
        << hostText().toStdString();
    QList<QRectF> word;
    ASSERT_TRUE(waitFor([&] {
        word = typoBounds();
        return !word.isEmpty();
    }));

    // The word's place is asked again at every look: on a loaded machine the window manager can
    // still be placing the host's window after the first answer.
    QImage screen;
    const bool underlined = waitFor(
        [&] {
            screen = grabScreen();
            if (const QList<QRectF> now = typoBounds(); !now.isEmpty())
                word = now;
            return underlinePixels(screen, word.front()) > 0;
        },
        60000);
    const auto untilUnderline = Platform::TaskClock::shared()->now() - lastKey;
    TestSupport::saveRender(screen, QStringLiteral("shipped-e2e/underline-%1.png").arg(hostName()));
    ASSERT_TRUE(underlined) << "no underline on the screen under " << describeRects(word);
    std::printf("[  FIGURE  ] %s host: last key to underline on screen: %lld ms\n",
                TestSupport::textHostKindName(kind()).c_str(),
                qlonglong(std::chrono::duration_cast<std::chrono::milliseconds>(untilUnderline).count()));
    std::fflush(stdout);

    // A click on the word opens the card: a window of the program's that was not there before.
    const std::set<uint32_t> shownBefore = programWindows();
    const QImage beforeClick = screen;
    click(Platform::qtRectFromAccessibility(word.front()).center().toPoint());
    std::optional<uint32_t> card;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const uint32_t window : programWindows())
                if (!shownBefore.contains(window))
                    card = window;
            return card.has_value();
        },
        20000))
        << "no card appeared after a click on the underline";
    std::optional<QRectF> frame;
    ASSERT_TRUE(waitFor([&] {
        frame = x11->frameOf(*card);
        return frame && !frame->isEmpty();
    }));
    // The card opens at the word, below its top.
    const QRectF wordOnScreen = Platform::qtRectFromAccessibility(word.front());
    EXPECT_GE(frame->bottom(), wordOnScreen.top());
    EXPECT_LE(std::abs(frame->center().x() - wordOnScreen.center().x()), frame->width());
    // On the screen too: where it stands differs from the screen before the click.
    const QRect cardArea = frame->toAlignedRect();
    EXPECT_TRUE(waitFor([&] {
        screen = grabScreen();
        return screen.copy(cardArea) != beforeClick.copy(cardArea) && underlinePixels(screen, word.front()) > 0;
    })) << "the card's window is mapped but never reached the screen";
    TestSupport::saveRender(
        screen.copy(frame->toAlignedRect().united(wordOnScreen.toAlignedRect()).adjusted(-20, -20, 20, 20)),
        QStringLiteral("shipped-e2e/card-%1.png").arg(hostName()));
    EXPECT_EQ(hostText(), shippedReadyText + shippedTypoText) << "the click changed the host's text";

    // Choosing the fix: a click on the replacement, the only text in the selected text colour.
    ASSERT_FALSE(isOneColour(screen.copy(cardArea))) << "the card opens empty";
    const std::optional<QPoint> replacement = firstPixelOf(screen, cardArea, replacementColours());
    ASSERT_TRUE(replacement) << "the card shows no replacement";
    click(*replacement);
    const bool fixed = waitFor([&] { return hostText() == shippedReadyText + shippedFixedText; }, 30000);
    EXPECT_TRUE(fixed) << "the host has " << hostText().toStdString();
}
INSTANTIATE_TEST_SUITE_P(Hosts, ShippedEndToEnd, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

}  // namespace
