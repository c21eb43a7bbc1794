#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace Platform {

// Turns a rectangle between top-left-origin and bottom-left-origin coordinates about the
// primary screen: same x, width and height, y = primary height − y − height. Its own inverse.
// Without any screen, y becomes y − height.
QRectF flippedForPrimaryScreen(const QRectF &rect);

// The smallest left edge and the greatest bottom edge (y + height) of the rectangles that
// have both a width and a height; nothing when none has.
std::optional<QPointF> bottomLeftOfNonEmpty(const QList<QRectF> &rects);

}  // namespace Platform
