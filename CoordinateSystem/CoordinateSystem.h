#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace CSM {

// An origin, given in global coordinates, and the direction of the y axis. Global space has
// its origin at the primary screen's bottom-left corner and its y axis pointing up; units are
// Qt logical pixels.
struct CoordinateSystem {
    enum class YAxis {
        up,
        down
    };

    QPointF origin;
    YAxis yAxis = YAxis::up;

    // The platform's global screen space.
    static const CoordinateSystem global;

    // A point of this system in global coordinates, and back.
    QPointF toGlobal(QPointF point) const;
    QPointF fromGlobal(QPointF point) const;

    friend bool operator==(const CoordinateSystem &, const CoordinateSystem &) = default;
};

// A point and the system it is measured in.
struct CSMPoint {
    QPointF point;
    CoordinateSystem sourceCoordinateSystem;

    // The same place measured in another system, through global coordinates; unchanged when
    // both systems are equal.
    CSMPoint converted(const CoordinateSystem &to) const;

    friend bool operator==(const CSMPoint &, const CSMPoint &) = default;
};

// A rectangle and the system it is measured in. Its origin is the corner nearest the
// system's x axis: the top-left in a y-down system, the bottom-left in a y-up one.
struct CSMRect {
    QRectF rect;
    CoordinateSystem sourceCoordinateSystem;

    // The same area measured in another system: the origin converted, minus the height when
    // the two y axes point different ways.
    CSMRect converted(const CoordinateSystem &to) const;
    QPointF center() const { return rect.center(); }

    // Equal when the sizes are equal and the origins agree once both are measured in global
    // coordinates (within rounding error).
    friend bool operator==(const CSMRect &lhs, const CSMRect &rhs);
};

// The one rectangle conversion: origin converted, height subtracted across y axes.
QRectF convertedRect(const QRectF &rect, const CoordinateSystem &from, const CoordinateSystem &to);

}  // namespace CSM
