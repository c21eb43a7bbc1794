#include "Orthova_for_Desktop/LaunchWindow/LaunchRoundedPanel.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>
#include <QPainterPath>

namespace Orthova {

LaunchRoundedPanel::LaunchRoundedPanel(Look look, QWidget *parent) : QWidget(parent), m_look(std::move(look)) {}

void LaunchRoundedPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_look.cornerRadius, m_look.cornerRadius);
    painter.fillPath(shape, Assets::color(m_look.fillColorName));
    // The stroke is centred on the edge and clipped to the shape, as a clipped view's frame is.
    painter.setClipPath(shape);
    QPen pen(Assets::color(m_look.strokeColorName), m_look.strokeWidth * 2);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(shape, pen);
}

}  // namespace Orthova
