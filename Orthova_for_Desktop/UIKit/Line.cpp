#include "Orthova_for_Desktop/UIKit/Line.h"

#include <QPainter>

namespace Orthova {

QPainterPath Line::path(const QRectF &rect) const {
    QPainterPath path(QPointF(0, 0));
    path.lineTo(direction == Direction::horizontal ? QPointF(rect.width(), 0) : QPointF(0, rect.height()));
    return path;
}

LineView::LineView(Line::Direction direction, QPen pen, QWidget *parent)
    : QWidget(parent), m_line{direction}, m_pen(std::move(pen)) {}

void LineView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(m_pen);
    painter.drawPath(m_line.path(QRectF(rect())));
}

}  // namespace Orthova

#include "moc_Line.cpp"
