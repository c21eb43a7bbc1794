// Key grabs on a private X server: xdotool's keys reach the grab's release once, with or
// without Num Lock and however long the key is held, and a combination another client holds
// is refused with a log line while the others still work.
#include "Platform/GlobalShortcuts/X11/X11GlobalShortcuts.h"
#include "support/ChildSuite.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QProcess>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>

using namespace Platform;
using TestSupport::waitFor;

namespace {

TEST(GlobalShortcutsX11Session, RunsUnderXvfbAndOpenbox) {
    if (!TestSupport::requirePrograms({"Xvfb", "openbox", "xdotool", "xmodmap", "setxkbmap"}))
        return;
    EXPECT_EQ(TestSupport::runSuiteUnderXvfb(QStringLiteral("GlobalShortcutsX11")), 0);
}

const QKeyCombination ctrlAltP(Qt::ControlModifier | Qt::AltModifier, Qt::Key_P);
const QKeyCombination ctrlAltC(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C);

bool xdotool(const QStringList &arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

class GlobalShortcutsX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        grabs = X11GlobalShortcuts::create();
        ASSERT_TRUE(grabs);
        QObject::connect(grabs.get(), &GlobalShortcutGrabs::keyReleased, [this](QKeyCombination combination) {
            if (combination == marker)
                ++markers;
            else
                released.append(combination);
        });
        ASSERT_TRUE(grabs->grab(marker));
    }
    // Every key typed so far has reached the filter: the server sends events in order, and a
    // marker key typed now arrives after them.
    void settle() {
        const int before = markers;
        ASSERT_TRUE(xdotool({"key", "ctrl+alt+m"}));
        ASSERT_TRUE(waitFor([&] { return markers > before; }));
    }

    const QKeyCombination marker{Qt::ControlModifier | Qt::AltModifier, Qt::Key_M};
    int markers = 0;

    std::shared_ptr<X11GlobalShortcuts> grabs;
    QList<QKeyCombination> released;
};
TESTSUPPORT_CHILD_CASES("GlobalShortcutsX11.*");

TEST_F(GlobalShortcutsX11, AKeyRunsTheGrabOnceAlsoWithNumLockOn) {
    ASSERT_TRUE(grabs->grab(ctrlAltP));
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+p"}));
    ASSERT_TRUE(waitFor([&] { return released.size() == 1; }));

    ASSERT_TRUE(xdotool({"key", "Num_Lock", "key", "ctrl+alt+p", "key", "Num_Lock"}));
    ASSERT_TRUE(waitFor([&] { return released.size() == 2; }));
    settle();
    EXPECT_EQ(released, (QList<QKeyCombination>{ctrlAltP, ctrlAltP}));

    grabs->release(ctrlAltP);
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+p"}));
    settle();
    EXPECT_EQ(released.size(), 2) << "a released grab takes no key";
}

TEST_F(GlobalShortcutsX11, AKeyHeldForASecondRunsItOnce) {
    ASSERT_TRUE(grabs->grab(ctrlAltP));
    ASSERT_TRUE(xdotool({"keydown", "ctrl+alt+p", "sleep", "1", "keyup", "p", "keyup", "alt", "keyup", "ctrl"}));
    ASSERT_TRUE(waitFor([&] { return released.size() == 1; }));
    settle();
    EXPECT_EQ(released, QList<QKeyCombination>{ctrlAltP});
}

TEST_F(GlobalShortcutsX11, AKeyboardMapChangeMovesTheGrabToTheKeyThatTypesItNow) {
    ASSERT_TRUE(grabs->grab(ctrlAltP));
    // P moves to the key that typed Q; the old key types Z.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xmodmap"), {"-e", "keysym q = p P", "-e", "keysym p = z Z"}), 0);
    settle();
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+p"}));
    ASSERT_TRUE(waitFor([&] { return released.size() == 1; }));
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+z"}));
    settle();
    EXPECT_EQ(released, QList<QKeyCombination>{ctrlAltP}) << "the key that types Z now is let go";
    QProcess::execute(QStringLiteral("setxkbmap"), {"us"});
}

TEST_F(GlobalShortcutsX11, AGrabAnotherClientHoldsIsLoggedAndTheOthersStillWork) {
    // Another client of the server takes Ctrl+Alt+C on the root window first, with every lock state.
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    const xcb_keycode_t min = xcb_get_setup(other)->min_keycode;
    const xcb_keycode_t max = xcb_get_setup(other)->max_keycode;
    xcb_get_keyboard_mapping_reply_t *mapping =
        xcb_get_keyboard_mapping_reply(other, xcb_get_keyboard_mapping(other, min, uint8_t(max - min + 1)), nullptr);
    ASSERT_TRUE(mapping);
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    for (int key = min; key <= max; ++key) {
        if (symbols[(key - min) * mapping->keysyms_per_keycode] == XKB_KEY_c)
            xcb_grab_key(other, 0, root, XCB_MOD_MASK_ANY, xcb_keycode_t(key), XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC);
    }
    std::free(mapping);
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));

    LogCapture log({.category = QStringLiteral("X11GlobalShortcuts")});
    EXPECT_FALSE(grabs->grab(ctrlAltC));
    EXPECT_TRUE(log.lines().join(u'\n').contains(u"Ctrl+Alt+C is held by another program"))
        << log.lines().join(u'\n').toStdString();

    ASSERT_TRUE(grabs->grab(ctrlAltP));
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+p"}));
    ASSERT_TRUE(waitFor([&] { return released.size() == 1; }));
    xcb_disconnect(other);

    // Once the other client is gone the combination can be taken.
    EXPECT_TRUE(waitFor([&] { return grabs->grab(ctrlAltC); }));
}

}  // namespace
