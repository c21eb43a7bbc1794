#pragma once

#include <QPointF>
#include <QRectF>

namespace Platform {

// The one place where Qt's global coordinates (X root coordinates in logical pixels) meet the
// two spaces the program measures in, with P the geometry of ScreenSource's primary screen:
// - accessibility space: origin at P's top-left, y down: (x − P.x, y − P.y);
// - global space: origin at P's bottom-left, y up: (x − P.x, P.y + P.height − y), a
//   rectangle's origin then being its bottom-left corner.
// Without a primary screen (no QGuiApplication), P is an empty rectangle at (0, 0).

// A point or rectangle given in pixels of the X screen, in accessibility space: divided by the
// primary screen's device pixel ratio, then measured from the primary screen's top-left corner.
QPointF accessibilityPoint(QPointF screenPixels);
QRectF accessibilityRect(const QRectF &screenPixels);

// Qt global coordinates in accessibility space and back.
QPointF accessibilityPointFromQt(QPointF qtGlobal);
QRectF accessibilityRectFromQt(const QRectF &qtGlobal);
QPointF qtPointFromAccessibility(QPointF accessibility);
QRectF qtRectFromAccessibility(const QRectF &accessibility);

// Qt global coordinates in global space.
QPointF globalPointFromQt(QPointF qtGlobal);
QRectF globalRectFromQt(const QRectF &qtGlobal);

}  // namespace Platform
