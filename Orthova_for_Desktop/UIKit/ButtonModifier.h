#pragma once

#include "Orthova_for_Desktop/UIKit/ButtonSize.h"
#include "Orthova_for_Desktop/UIKit/ThemeColor.h"

#include <QFont>
#include <QMargins>

#include <optional>

namespace Orthova {

// The look of a kit button, which every button style fills in: what KitButton draws for
// each hover state. Pure values; the hover state itself is the button's.
struct ButtonModifier {
    ButtonSize size = ButtonSize::standard;
    ThemeColor foreground;
    std::optional<ThemeColor> foregroundHover;  // absent: foreground stays
    std::optional<ThemeColor> background;       // absent: clear
    std::optional<ThemeColor> backgroundHover;  // absent: background stays
    bool bordered = false;
    bool isDisabled = false;

    // Text and border colour.
    ThemeColor textColor(bool hovered) const;
    // The fill; nothing is clear.
    std::optional<ThemeColor> fill(bool hovered) const;
    // 1 when bordered, else 0.
    qreal borderWidth() const { return bordered ? 1 : 0; }
    qreal opacity() const { return isDisabled ? 0.5 : 1; }
    const QFont &font() const;
    // Around the label: 8 by 12 for standard, 4 by 8 for small.
    QMargins padding() const;
    // Of the clip and the border: 6 for standard, 4 for small.
    qreal cornerRadius() const;

    bool operator==(const ButtonModifier &) const = default;
};

}  // namespace Orthova
