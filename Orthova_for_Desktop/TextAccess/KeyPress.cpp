#include "Orthova_for_Desktop/TextAccess/KeyPress.h"

#include "Platform/KeyEvents/KeyEventPoster.h"

namespace Orthova {

using namespace Platform;

void pressKey(uint16_t keyCode, uint64_t keyDownFlags) {
    const std::shared_ptr<KeyEventPoster> poster = KeyEventPoster::shared();
    std::optional<KeyEvent> down = poster->createKeyboardEvent(keyCode, KeyEventType::keyDown, true);
    const std::optional<KeyEvent> up = poster->createKeyboardEvent(keyCode, KeyEventType::keyUp, true);
    if (!down || !up)
        return;
    down->flags = keyDownFlags;
    poster->post(*down);
    poster->post(*up);
}

}  // namespace Orthova
