#include "Orthova_for_Desktop/Settings/SettingsGroupContainer.h"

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

void paintSettingsCard(QPainter &painter, const QRect &rect) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    const int radius = SettingsGroupContainer::cornerRadius;
    card.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(card, Assets::color(QStringLiteral("color-bgnd-sunken")));
    QPen border(Assets::color(QStringLiteral("color-border-default")), 1);
    border.setCapStyle(Qt::FlatCap);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.drawPath(card);
}

void SettingsGroupContainer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintSettingsCard(painter, rect());
}

}  // namespace Orthova
