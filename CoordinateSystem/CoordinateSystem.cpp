#include "CoordinateSystem/CoordinateSystem.h"

#include <algorithm>
#include <cmath>

namespace CSM {

const CoordinateSystem CoordinateSystem::global{};

QPointF CoordinateSystem::toGlobal(QPointF point) const {
    return yAxis == YAxis::up ? origin + point : QPointF(origin.x() + point.x(), origin.y() - point.y());
}

QPointF CoordinateSystem::fromGlobal(QPointF point) const {
    return yAxis == YAxis::up ? point - origin : QPointF(point.x() - origin.x(), origin.y() - point.y());
}

CSMPoint CSMPoint::converted(const CoordinateSystem &to) const {
    if (to == sourceCoordinateSystem)
        return *this;
    return {to.fromGlobal(sourceCoordinateSystem.toGlobal(point)), to};
}

QRectF convertedRect(const QRectF &rect, const CoordinateSystem &from, const CoordinateSystem &to) {
    if (from == to)
        return rect;
    QPointF origin = to.fromGlobal(from.toGlobal(rect.topLeft()));
    // The origin corner of one system is the opposite corner of the other.
    if (from.yAxis != to.yAxis)
        origin.ry() -= rect.height();
    return QRectF(origin, rect.size());
}

CSMRect CSMRect::converted(const CoordinateSystem &to) const {
    return {convertedRect(rect, sourceCoordinateSystem, to), to};
}

namespace {
bool nearlyEqual(qreal lhs, qreal rhs) {
    return std::abs(lhs - rhs) <= 1e-9 * std::max({1.0, std::abs(lhs), std::abs(rhs)});
}
}  // namespace

bool operator==(const CSMRect &lhs, const CSMRect &rhs) {
    const QRectF left = lhs.converted(CoordinateSystem::global).rect;
    const QRectF right = rhs.converted(CoordinateSystem::global).rect;
    return nearlyEqual(left.width(), right.width()) && nearlyEqual(left.height(), right.height()) &&
           nearlyEqual(left.x(), right.x()) && nearlyEqual(left.y(), right.y());
}

}  // namespace CSM
