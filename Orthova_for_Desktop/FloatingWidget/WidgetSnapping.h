#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace Orthova::WidgetSnapping {

// The four snap points, in this fixed order (the index that is stored): top-left, top-right,
// bottom-left, bottom-right (the default).
inline constexpr int snapPointCount = 4;
inline constexpr std::int64_t defaultSnapIndex = 3;
// The widget window's size, and the widget's within it.
inline constexpr QSizeF widgetWindowSize(88, 40);
inline constexpr QSizeF snapWidgetSize(72, 24);

// Rectangles here are in global space: x, y is the bottom-left corner, y grows upwards.

// The widget window's frame at each point for a widget of widgetSize beside the editor: the
// widget with an 8-point margin on every side.
QList<QRectF> snapFrames(QSizeF widgetSize, const QRectF &editorFrame);
// The frames for the standard widget, each moved onto the screen: a frame nearer than 24 to
// the left edge goes to 40 from it; the right, bottom and top margins are 16.
QList<QRectF> snapPoints(const QRectF &editorFrame, const QRectF &screenFrame);

// An index outside 0 to 3 (negative ones included) counts as the default.
std::int64_t validSnapIndex(std::int64_t index);
// The index of the point whose centre is nearest to the widget's; ties keep the current
// target, then the earlier index.
std::int64_t snapTarget(const QRectF &widgetFrame, const QList<QRectF> &points, std::int64_t currentTarget);

// Where each point's centre lies in the snapping window, in its top-left view space: the
// centre of the plate of a widget at rest (12 right of the frame's centre).
QList<QPointF> snapPointPositions(const QList<QRectF> &points, const QRectF &snappingWindowFrame);

// The snapping window around the editor: 72 points beyond each edge.
QRectF snappingWindowFrame(const QRectF &editorFrame);

// The stored map from bundle identifier to snap index; empty when the value is not a
// dictionary of integers.
QHash<QString, std::int64_t> snapIndexesFromStored(const QVariant &stored);
QVariant storedSnapIndexes(const QHash<QString, std::int64_t> &indexes);

}  // namespace Orthova::WidgetSnapping
