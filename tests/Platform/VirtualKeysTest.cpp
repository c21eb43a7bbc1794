// The one table of virtual key codes, as the X11 keyboard reads and types keys through it and
// global key events name their keys.
#include "Platform/GlobalEvents/GlobalEventKeys.h"
#include "Platform/KeyEvents/VirtualKeys.h"
#include "Platform/X11/impl/VirtualKeyCodes.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(VirtualKeys, AKeysymReadsAsTheCodeThatTypesItAndNamesItsQtKey) {
    const struct {
        xkb_keysym_t keysym;
        uint16_t code;
        Qt::Key key;
        xkb_keysym_t typed;  // what the code types back
    } cases[] = {
        {XKB_KEY_a, 0, Qt::Key_A, XKB_KEY_a},
        {XKB_KEY_A, 0, Qt::Key_A, XKB_KEY_a},
        {XKB_KEY_m, 46, Qt::Key_M, XKB_KEY_m},
        {XKB_KEY_0, 29, Qt::Key_0, XKB_KEY_0},
        {XKB_KEY_5, 23, Qt::Key_5, XKB_KEY_5},
        {XKB_KEY_space, 49, Qt::Key_Space, XKB_KEY_space},
        {XKB_KEY_Return, 36, Qt::Key_Return, XKB_KEY_Return},
        {XKB_KEY_KP_Enter, 36, Qt::Key_Return, XKB_KEY_Return},
        {XKB_KEY_Prior, 116, Qt::Key_PageUp, XKB_KEY_Prior},
        {XKB_KEY_Delete, 117, Qt::Key_Delete, XKB_KEY_Delete},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.keysym);
        EXPECT_EQ(virtualKeyCode(each.keysym), each.code);
        EXPECT_EQ(keysymOfVirtualKey(each.code), each.typed);
        GlobalEvent event;
        event.keyCode = each.code;
        event.modifierFlags = GlobalEvent::commandFlag | GlobalEvent::shiftFlag;
        EXPECT_EQ(keyCombinationOf(event), QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, each.key));
    }
}

TEST(VirtualKeys, KeysWithoutACodeHaveNone) {
    EXPECT_EQ(virtualKeyCode(XKB_KEY_F1), 0xFFFF);
    EXPECT_EQ(virtualKeyCode(XKB_KEY_adiaeresis), 0xFFFF);
    EXPECT_EQ(keysymOfVirtualKey(10), XKB_KEY_NoSymbol);  // a place the table leaves empty
    GlobalEvent event;
    event.keyCode = 0xFFFF;
    EXPECT_EQ(keyCombinationOf(event), std::nullopt);
    EXPECT_EQ(virtualCodeOfKey(Qt::Key_F1), std::nullopt);
}

}  // namespace
