#pragma once

#include "Orthova_for_Desktop/UIKit/ThemeColor.h"

namespace Orthova {

// The colours of a kit button.
enum class ButtonTheme {
    brand,
    text,
    inversed,
    highlight,
    destructive,
    warning,
    error
};

// Text and border of outlined and plain buttons, fill of primary ones.
ThemeColor baseColor(ButtonTheme theme);
// baseColor while hovered.
ThemeColor hoverColor(ButtonTheme theme);
// Text of primary buttons.
ThemeColor primaryForeground(ButtonTheme theme);
// primaryForeground while hovered.
ThemeColor primaryForegroundHover(ButtonTheme theme);

}  // namespace Orthova
