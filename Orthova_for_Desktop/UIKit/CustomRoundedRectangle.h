#pragma once

#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace Orthova {

// A rectangle with its own radius per corner; a missing radius draws a square corner. Radii
// are capped at half the shorter side.
struct CustomRoundedRectangle {
    std::optional<qreal> topLeft;
    std::optional<qreal> topRight;
    std::optional<qreal> bottomLeft;
    std::optional<qreal> bottomRight;

    // The outline in rect, clockwise from the top-left corner.
    QPainterPath path(const QRectF &rect) const;
};

}  // namespace Orthova
