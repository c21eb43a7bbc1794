#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

namespace Orthova {

CardIcon::CardIcon(ImageResource image, QString tint, int side, QWidget *parent)
    : QWidget(parent), m_image(std::move(image)), m_tint(std::move(tint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(side, side);
}

void CardIcon::setTint(QString tint) {
    m_tint = std::move(tint);
    update();
}

void CardIcon::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawPixmap(rect(), Assets::templatePixmap(m_image, size(), devicePixelRatioF(), Assets::color(m_tint)));
}

}  // namespace Orthova

#include "moc_CardIcon.cpp"
