#include "Orthova_for_Desktop/UIKit/ButtonModifier.h"

#include "Orthova_for_Desktop/Utilities/Font.h"

namespace Orthova {

ThemeColor ButtonModifier::textColor(bool hovered) const {
    return hovered && foregroundHover ? *foregroundHover : foreground;
}

std::optional<ThemeColor> ButtonModifier::fill(bool hovered) const {
    return hovered && backgroundHover ? backgroundHover : background;
}

const QFont &ButtonModifier::font() const {
    return size == ButtonSize::small ? Font::semiBold14() : Font::semiBold16();
}

QMargins ButtonModifier::padding() const {
    return size == ButtonSize::small ? QMargins(8, 4, 8, 4) : QMargins(12, 8, 12, 8);
}

qreal ButtonModifier::cornerRadius() const { return size == ButtonSize::small ? 4 : 6; }

}  // namespace Orthova
