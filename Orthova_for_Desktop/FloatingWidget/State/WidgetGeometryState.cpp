#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"

namespace Orthova {

std::shared_ptr<WidgetGeometryState> WidgetGeometryState::makeStandIn() {
    return std::make_shared<WidgetGeometryState>();
}

void WidgetGeometryState::updateWidgetSize(QSizeF size) {
    const QSizeF current = widgetSize.value();
    if (current.width() == size.width() && current.height() == size.height())
        return;
    widgetSize.set(size);
}

}  // namespace Orthova
