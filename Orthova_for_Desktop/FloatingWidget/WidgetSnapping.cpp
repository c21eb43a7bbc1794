#include "Orthova_for_Desktop/FloatingWidget/WidgetSnapping.h"

#include <QLineF>
#include <QVariantMap>

namespace Orthova::WidgetSnapping {

QList<QRectF> snapFrames(QSizeF widgetSize, const QRectF &editorFrame) {
    const qreal w = widgetSize.width();
    const QSizeF size(w + 16, widgetSize.height() + 16);
    const qreal minX = editorFrame.x(), maxX = editorFrame.x() + editorFrame.width();
    const qreal minY = editorFrame.y(), maxY = editorFrame.y() + editorFrame.height();
    return {QRectF(QPointF(minX - w - 8, maxY - 8), size), QRectF(QPointF(maxX - 32, maxY - 8), size),
            QRectF(QPointF(minX - w - 8, minY - 8), size), QRectF(QPointF(maxX - 32, minY - 8), size)};
}

QList<QRectF> snapPoints(const QRectF &editorFrame, const QRectF &screenFrame) {
    const qreal screenMinX = screenFrame.x(), screenMaxX = screenFrame.x() + screenFrame.width();
    const qreal screenMinY = screenFrame.y(), screenMaxY = screenFrame.y() + screenFrame.height();
    QList<QRectF> points = snapFrames(snapWidgetSize, editorFrame);
    for (QRectF &frame : points) {
        // The left margin is wider on purpose: 24 to trigger, 40 after the move.
        if (screenMinX > frame.x() - 24)
            frame.moveLeft(screenMinX + 40);
        else if (frame.x() + frame.width() + 16 > screenMaxX)
            frame.moveLeft(screenMaxX - frame.width() - 16);
        if (screenMinY >= frame.y() - 16)
            frame.moveTop(screenMinY + 16);
        else if (frame.y() + frame.height() + 16 >= screenMaxY)
            frame.moveTop(screenMaxY - (frame.height() + 16));
    }
    return points;
}

std::int64_t validSnapIndex(std::int64_t index) {
    return static_cast<std::uint64_t>(index) < static_cast<std::uint64_t>(snapPointCount) ? index : defaultSnapIndex;
}

std::int64_t snapTarget(const QRectF &widgetFrame, const QList<QRectF> &points, std::int64_t currentTarget) {
    std::int64_t target = validSnapIndex(currentTarget);
    if (points.size() != snapPointCount)
        return target;
    const QPointF centre = widgetFrame.center();
    qreal best = QLineF(centre, points[target].center()).length();
    for (int index = 0; index < snapPointCount; ++index) {
        const qreal distance = QLineF(centre, points[index].center()).length();
        if (distance < best) {
            best = distance;
            target = index;
        }
    }
    return target;
}

QList<QPointF> snapPointPositions(const QList<QRectF> &points, const QRectF &snappingWindowFrame) {
    QList<QPointF> positions;
    const qreal windowMaxY = snappingWindowFrame.y() + snappingWindowFrame.height();
    for (const QRectF &frame : points) {
        const QPointF centre = frame.center();
        positions.append(QPointF(centre.x() - snappingWindowFrame.x() + 12, windowMaxY - centre.y()));
    }
    return positions;
}

QRectF snappingWindowFrame(const QRectF &editorFrame) { return editorFrame.adjusted(-72, -72, 72, 72); }

QHash<QString, std::int64_t> snapIndexesFromStored(const QVariant &stored) {
    if (stored.typeId() != QMetaType::QVariantMap)
        return {};
    QHash<QString, std::int64_t> indexes;
    const QVariantMap map = stored.toMap();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const int type = entry.value().typeId();
        if (type != QMetaType::LongLong && type != QMetaType::Int)
            return {};
        indexes.insert(entry.key(), entry.value().toLongLong());
    }
    return indexes;
}

QVariant storedSnapIndexes(const QHash<QString, std::int64_t> &indexes) {
    QVariantMap map;
    for (auto entry = indexes.cbegin(); entry != indexes.cend(); ++entry)
        map.insert(entry.key(), QVariant::fromValue(qint64(entry.value())));
    return map;
}

}  // namespace Orthova::WidgetSnapping
