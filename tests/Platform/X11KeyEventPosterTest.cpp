// The XTEST key poster on a private desktop: text and shortcuts typed into the text host through
// the key input manager, and the keyboard map left as it was found.
#include "Orthova_for_Desktop/TextAccess/DesktopKeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/RunTask.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>
// The XKB header names a member "explicit", a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

using namespace Platform;
using TestSupport::waitFor;

namespace {

TEST(X11KeyEventPosterSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("X11KeyEventPoster")), 0);
}

// The server's whole core keyboard map, keysym by keysym.
std::vector<xcb_keysym_t> keyboardMap(xcb_connection_t *connection) {
    const xcb_setup_t *setup = xcb_get_setup(connection);
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)),
        nullptr);
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(reply);
    std::vector<xcb_keysym_t> map(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply));
    std::free(reply);
    return map;
}

class X11KeyEventPoster : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        connection = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        std::free(xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr));
        poster = Platform::X11KeyEventPoster::create();
        ASSERT_TRUE(poster);
        KeyEventPoster::slot().exchange(poster);
        ASSERT_TRUE(host.start());
        host.send({{"command", "focus"}});
        ASSERT_TRUE(waitFor([&] { return inputFocus() == host.windowId(); }, 30000));
        mapBefore = keyboardMap(connection);
    }

    void TearDown() override {
        if (connection) {
            setCapsLock(false);
            xcb_disconnect(connection);
        }
        KeyEventPoster::slot().exchange(KeyEventPoster::makeStandIn());
        ChildSuite::TearDown();
    }

    xcb_window_t inputFocus() {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    }

    void setCapsLock(bool on) {
        xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, on ? XCB_MOD_MASK_LOCK : 0, 0,
                                 0, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // Presses or releases the key of a keysym as the user's keyboard would.
    void hold(xcb_keysym_t keysym, bool down) {
        const std::vector<xcb_keysym_t> map = keyboardMap(connection);
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const size_t width = map.size() / size_t(setup->max_keycode - setup->min_keycode + 1);
        const auto at = std::find(map.begin(), map.end(), keysym);
        ASSERT_NE(at, map.end());
        const auto keycode = uint8_t(setup->min_keycode + size_t(at - map.begin()) / width);
        xcb_test_fake_input(connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0,
                            0, 0);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    QString hostText() { return QString::fromStdString(host.send({{"command", "text"}}).value("text", "")); }
    bool hostReads(const QString &expected) {
        return waitFor([&] { return hostText() == expected; });
    }
    void setHostText(const QString &text) {
        host.send({{"command", "set-text"}, {"text", text.toStdString()}});
        host.send({{"command", "select"}, {"start", text.size()}, {"end", text.size()}});
    }

    xcb_connection_t *connection = nullptr;
    std::shared_ptr<Platform::X11KeyEventPoster> poster;
    std::shared_ptr<Orthova::DesktopKeyInputManager> keyInput = std::make_shared<Orthova::DesktopKeyInputManager>();
    Orthova::DesktopKeyInputManager &keys = *keyInput;
    TestSupport::TextHostProcess host;
    std::vector<xcb_keysym_t> mapBefore;
};
TESTSUPPORT_CHILD_CASES("X11KeyEventPoster.*");

TEST_F(X11KeyEventPoster, TypesTextExactlyWithCapsLockOnAndOffAndRestoresTheKeyboardMap) {
    const QString texts[] = {
        QStringLiteral("plain ascii 123"),
        QStringLiteral("Shifted: A?!\"(Q)"),
        QStringLiteral("naïve"),
        QStringLiteral("NAÏVE É"),
        QStringLiteral("a – b"),
        QStringLiteral("smile 😀 done"),
        QStringLiteral("line\nnext\tcell"),
        QStringLiteral("ï–😀ï–😀 and a long run past one piece of twenty"),
    };
    for (const bool capsLock : {false, true}) {
        setCapsLock(capsLock);
        for (const QString &text : texts) {
            SCOPED_TRACE((QStringLiteral("caps lock %1: ").arg(capsLock) + text).toStdString());
            setHostText({});
            keys.insertWithKeyEvent(text);
            EXPECT_TRUE(hostReads(text)) << hostText().toStdString();
            ASSERT_TRUE(waitFor([&] { return !poster->hasMappedScratchKeys(); }));
            EXPECT_EQ(keyboardMap(connection), mapBefore);
        }
    }
}

TEST_F(X11KeyEventPoster, CarriageReturnsAndLineFeedsEachGiveOneReturn) {
    setHostText({});
    keys.insertWithKeyEvent(QStringLiteral("a\r\nb\rc\n"));
    EXPECT_TRUE(hostReads(QStringLiteral("a\nb\nc\n"))) << hostText().toStdString();
}

TEST_F(X11KeyEventPoster, TextWaitsForAHeldModifierAndIsDroppedWhileItStaysHeld) {
    setHostText(QStringLiteral("keep"));
    hold(XKB_KEY_Control_L, true);
    keys.insertWithKeyEvent(QStringLiteral("w"));
    hold(XKB_KEY_Control_L, false);
    keys.insertWithKeyEvent(QStringLiteral("!"));
    EXPECT_TRUE(hostReads(QStringLiteral("keep!"))) << "Ctrl+W would have reached the host";
}

TEST_F(X11KeyEventPoster, CommandFlagTypesAShortcutAndReleasesItsModifier) {
    setHostText(QStringLiteral("all of this"));
    Orthova::pressKey(0 /* a */, KeyEventFlag::command);
    keys.insertWithKeyEvent(QStringLiteral("x"));
    EXPECT_TRUE(hostReads(QStringLiteral("x"))) << "Control stayed down or the selection was not made";
}

TEST_F(X11KeyEventPoster, AShortcutIsNotPressedWhileTheUsersModifierStaysHeld) {
    setHostText(QStringLiteral("all of this"));
    hold(XKB_KEY_Alt_L, true);
    Orthova::pressKey(0 /* a */, KeyEventFlag::command);
    hold(XKB_KEY_Alt_L, false);
    keys.insertWithKeyEvent(QStringLiteral("!"));
    EXPECT_TRUE(hostReads(QStringLiteral("all of this!"))) << "Ctrl+Alt+A or Ctrl+A reached the host";

    Orthova::pressKey(0 /* a */, KeyEventFlag::command);
    keys.insertWithKeyEvent(QStringLiteral("x"));
    EXPECT_TRUE(hostReads(QStringLiteral("x"))) << "the released modifier kept the shortcut back";
}

TEST_F(X11KeyEventPoster, ArrowsShiftArrowsAndPageUpMoveTheHostsCaretAndSelection) {
    setHostText(QStringLiteral("abcdefgh"));
    TestSupport::runToCompletion(keys.moveCursor(-3));
    TestSupport::runToCompletion(keys.extendSelection(2));
    keys.insertWithKeyEvent(QStringLiteral("X"));
    EXPECT_TRUE(hostReads(QStringLiteral("abcdeXh")));

    setHostText(QStringLiteral("first\nsecond"));
    TestSupport::runToCompletion(keys.pressPageUp());
    keys.insertWithKeyEvent(QStringLiteral("^"));
    EXPECT_TRUE(waitFor([&] { return hostText().section(u'\n', 0, 0).contains(u'^'); })) << hostText().toStdString();
    EXPECT_TRUE(hostText().endsWith(QStringLiteral("\nsecond")));
}

}  // namespace
