#pragma once

#include <QGraphicsEffect>
#include <QRectF>

class QPainter;

namespace Orthova {

// How far a card's shadows reach beyond its rectangle.
constexpr qreal cardShadowExtent = 8;

// A card's look around its fill: two shadows without offset (black 20 % blurred by 5, black
// 40 % blurred by 1), painted only outside the rounded rectangle, then a 0.3 white outline at
// 40 % on its edge. Both shadows come from one blurred image per size, kept in the pixmap
// cache. Main thread.
void paintCardShadowAndOutline(QPainter &painter, const QRectF &rect, qreal radius);

// Composites a widget with its children as one, then paints the card's shadows and outline
// around it, outside its own bounds where the parent shows them.
class CardShadowEffect : public QGraphicsEffect {
public:
    explicit CardShadowEffect(qreal radius, QObject *parent = nullptr);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_radius;
};

}  // namespace Orthova
