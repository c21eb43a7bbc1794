#pragma once

namespace Orthova {

// Which side of a widget button's square is rounded, so that a row of buttons forms one
// plate with rounded ends. The widget view names it WidgetView::Rounding.
enum class WidgetRounding {
    leading,   // top left and bottom left
    trailing,  // top right and bottom right
    full,
    none,
};

}  // namespace Orthova
