#include "Orthova_for_Desktop/UIKit/ButtonStyle.h"

#include "Orthova_for_Desktop/Assets/ColorSymbols.h"

namespace Orthova {

ButtonModifier PrimaryButton::modifier() const {
    return {
        size,      primaryForeground(theme), primaryForegroundHover(theme), baseColor(theme), hoverColor(theme), false,
        isDisabled};
}

ButtonModifier SecondaryButton::modifier() const {
    return {size, baseColor(theme), hoverColor(theme), std::nullopt, std::nullopt, true, isDisabled};
}

ButtonModifier PlainButton::modifier() const {
    return {size, baseColor(theme), hoverColor(theme), std::nullopt, std::nullopt, false, isDisabled};
}

ButtonModifier LoadingButton::modifier() const {
    const ThemeColor disabledFill{Colors::bgndDisabled().name};
    return {size, baseColor(theme), hoverColor(theme), disabledFill, disabledFill, false, isDisabled};
}

ButtonModifier modifierOf(const ButtonStyle &style) {
    return std::visit([](const auto &chosen) { return chosen.modifier(); }, style);
}

}  // namespace Orthova
