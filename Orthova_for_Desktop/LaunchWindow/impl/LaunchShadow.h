#pragma once

#include <QtGlobal>

class QWidget;

namespace Orthova {

// A black shadow without offset behind the widget: opacity 0 to 1, radius in points as the
// platform's shadows take it (Qt's blur radius is twice that).
void addLaunchShadow(QWidget *widget, qreal opacity, qreal radius);

}  // namespace Orthova
