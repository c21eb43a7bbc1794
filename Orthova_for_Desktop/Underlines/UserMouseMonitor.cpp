#include "Orthova_for_Desktop/Underlines/UserMouseMonitor.h"

#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Screens/AccessibilitySpace.h"

namespace Orthova {

std::shared_ptr<UserMouseMonitor> UserMouseMonitor::makeStandIn() { return std::make_shared<UserMouseMonitor>(); }

UserMouseMonitor::UserMouseMonitor() {
    connect(
        UserEventHandler::shared().get(), &UserEventHandler::onClickEvent, this,
        [this](const Platform::GlobalEvent &event) {
            onMouseClick.set(clickPoint(event.location, FocusElementGeometry::shared()->focusDisplayGeometry.value()));
        });
}

QPointF UserMouseMonitor::clickPoint(QPointF qtGlobal, const std::optional<FocusDisplayGeometry> &display) {
    const QPointF flipped = Platform::accessibilityPointFromQt(qtGlobal);
    return display ? display->conversion.map(flipped) : flipped;
}

}  // namespace Orthova

#include "moc_UserMouseMonitor.cpp"
