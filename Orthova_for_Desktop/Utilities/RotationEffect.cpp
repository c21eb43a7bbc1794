#include "Orthova_for_Desktop/Utilities/RotationEffect.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace Orthova {

RotationEffect &RotationEffect::of(QWidget *widget) {
    if (auto *existing = qobject_cast<RotationEffect *>(widget->graphicsEffect()))
        return *existing;
    auto *effect = new RotationEffect;
    widget->setGraphicsEffect(effect);
    return *effect;
}

void RotationEffect::setAngle(qreal degrees) {
    m_angle = degrees;
    update();
}

void RotationEffect::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

// Room for the corners at any angle.
QRectF RotationEffect::boundingRectFor(const QRectF &sourceRect) const {
    const qreal diagonal = std::hypot(sourceRect.width(), sourceRect.height());
    QRectF bounds(0, 0, diagonal, diagonal);
    bounds.moveCenter(sourceRect.center());
    return bounds;
}

void RotationEffect::draw(QPainter *painter) {
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QPointF centre = QRectF(offset, pixmap.deviceIndependentSize()).center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(centre);
    painter->rotate(m_angle);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace Orthova

#include "moc_RotationEffect.cpp"
