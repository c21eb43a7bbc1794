#include "Orthova_for_Desktop/ProposalCard/Card/CardRowButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>
#include <QPainterPath>

namespace Orthova {

CardRowButton::CardRowButton(QWidget *parent) : HoverButton(parent) {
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
    painter.fillPath(shape, Assets::color(isHovered() ? QStringLiteral("color-brand-subtle")
                                                      : QStringLiteral("color-bgnd-default")));
}

}  // namespace Orthova

#include "moc_CardRowButton.cpp"
