#include "Platform/GlobalEvents/GlobalEventKeys.h"

#include "Platform/KeyEvents/VirtualKeys.h"

namespace Platform {

std::optional<QKeyCombination> keyCombinationOf(const GlobalEvent &event) {
    Qt::KeyboardModifiers modifiers;
    if (event.modifierFlags & GlobalEvent::commandFlag)
        modifiers |= Qt::ControlModifier;
    if (event.modifierFlags & GlobalEvent::shiftFlag)
        modifiers |= Qt::ShiftModifier;
    if (event.modifierFlags & GlobalEvent::optionFlag)
        modifiers |= Qt::AltModifier;
    const std::optional<Qt::Key> key = keyOfVirtualCode(event.keyCode);
    if (!key)
        return std::nullopt;
    return QKeyCombination(modifiers, *key);
}

}  // namespace Platform
