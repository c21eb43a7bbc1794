#include "Orthova_for_Desktop/Settings/SettingsPage.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

namespace Orthova {

void SettingsPage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-default")));
}

}  // namespace Orthova
