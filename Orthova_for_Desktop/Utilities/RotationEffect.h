#pragma once

#include <QGraphicsEffect>

class QWidget;

namespace Orthova {

// Draws its widget turned about its centre and faded. Main thread.
class RotationEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    // The widget's effect, installed on first use in place of any other effect.
    static RotationEffect &of(QWidget *widget);

    // Degrees, clockwise on screen.
    qreal angle() const { return m_angle; }
    void setAngle(qreal degrees);
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

    QRectF boundingRectFor(const QRectF &sourceRect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    using QGraphicsEffect::QGraphicsEffect;

    qreal m_angle = 0;
    qreal m_opacity = 1;
};

}  // namespace Orthova
