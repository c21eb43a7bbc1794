#include "Orthova_for_Desktop/SettingsWindow/SettingsGroupContainer.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

SettingsGroupContainer::SettingsGroupContainer(int spacing, QWidget *parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(inset, inset, inset, inset);
    m_layout->setSpacing(spacing);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SettingsGroupContainer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(card, Assets::color(QStringLiteral("color-bgnd-sunken")));
    QPen border(Assets::color(QStringLiteral("color-border-default")), 1);
    border.setCapStyle(Qt::FlatCap);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.drawPath(card);
}

}  // namespace Orthova
