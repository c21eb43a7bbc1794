#include "Orthova_for_Desktop/UIKit/HoverButton.h"

namespace Orthova {

void HoverButton::setHovered(bool hovered) {
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    hoverChanged(hovered);
    update();
}

void HoverButton::enterEvent(QEnterEvent *event) {
    setHovered(takesHover());
    QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent *event) {
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

}  // namespace Orthova

#include "moc_HoverButton.cpp"
