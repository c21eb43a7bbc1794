#include "Orthova_for_Desktop/FloatingWidget/impl/WidgetRoundedShape.h"

#include "Orthova_for_Desktop/UIKit/CustomRoundedRectangle.h"

namespace Orthova {

QPainterPath widgetRoundedShape(WidgetRounding rounding, const QRectF &square) {
    const qreal radius = square.height() / 2;
    const bool leading = rounding == WidgetRounding::leading || rounding == WidgetRounding::full;
    const bool trailing = rounding == WidgetRounding::trailing || rounding == WidgetRounding::full;
    const std::optional<qreal> l = leading ? std::optional(radius) : std::nullopt;
    const std::optional<qreal> t = trailing ? std::optional(radius) : std::nullopt;
    return CustomRoundedRectangle{l, t, l, t}.path(square);
}

}  // namespace Orthova
