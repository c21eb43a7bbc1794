#include "Orthova_for_Desktop/ProposalCard/Card/CardRowButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>
#include <QPainterPath>

namespace Orthova {

CardRowButton::CardRowButton(QWidget *parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    // Pointer only: the host keeps the keyboard.
    setFocusPolicy(Qt::NoFocus);
    // Preferred height: a row with wrapped text grows to the height its width asks for.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CardRowButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(
        shape, Assets::color(m_hovered ? QStringLiteral("color-brand-subtle") : QStringLiteral("color-bgnd-default")));
}

void CardRowButton::enterEvent(QEnterEvent *event) {
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void CardRowButton::leaveEvent(QEvent *event) {
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void CardRowButton::setHovered(bool hovered) {
    m_hovered = hovered;
    update();
}

}  // namespace Orthova

#include "moc_CardRowButton.cpp"
