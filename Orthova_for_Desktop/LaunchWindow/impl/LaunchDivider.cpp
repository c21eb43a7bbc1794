#include "Orthova_for_Desktop/LaunchWindow/impl/LaunchDivider.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

namespace Orthova {

LaunchDivider::LaunchDivider(QWidget *parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LaunchDivider::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), Assets::color(QStringLiteral("color-border-default")));
}

}  // namespace Orthova
