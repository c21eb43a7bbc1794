#pragma once

#include "Orthova_for_Desktop/UIKit/ButtonModifier.h"
#include "Orthova_for_Desktop/UIKit/ButtonSize.h"
#include "Orthova_for_Desktop/UIKit/ButtonTheme.h"

#include <variant>

namespace Orthova {

// The four kit button styles. Each decides only which colours and border its modifier gets;
// isDisabled dims the button and stops hover colours but never blocks its action.

// Filled with the theme's base colour.
struct PrimaryButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;
    ButtonModifier modifier() const;
};

// Outlined in the base colour on a clear ground.
struct SecondaryButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;
    ButtonModifier modifier() const;
};

// The text alone, in the base colour.
struct PlainButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;
    ButtonModifier modifier() const;
};

// The base colour on the disabled controls' fill, hovered or not.
struct LoadingButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;
    ButtonModifier modifier() const;
};

using ButtonStyle = std::variant<PrimaryButton, SecondaryButton, PlainButton, LoadingButton>;

ButtonModifier modifierOf(const ButtonStyle &style);

}  // namespace Orthova
