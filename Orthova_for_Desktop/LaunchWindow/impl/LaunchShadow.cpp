#include "Orthova_for_Desktop/LaunchWindow/impl/LaunchShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace Orthova {

void addLaunchShadow(QWidget *widget, qreal opacity, qreal radius) {
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setColor(QColor(0, 0, 0, qRound(opacity * 255)));
    shadow->setBlurRadius(2 * radius);
    shadow->setOffset(0, 0);
    widget->setGraphicsEffect(shadow);
}

}  // namespace Orthova
