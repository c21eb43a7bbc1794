#include "Platform/OverlayWindows/OverlayPointerEvents.h"

#include <QMouseEvent>

namespace Platform {

void OverlayPointerEvents::watch(QObject &overlay) { overlay.installEventFilter(this); }

bool OverlayPointerEvents::eventFilter(QObject *watched, QEvent *event) {
    const bool pressed = event->type() == QEvent::MouseButtonPress;
    if (pressed || event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            Q_EMIT pointerEvent({.type = pressed ? GlobalEvent::leftMouseDown : GlobalEvent::leftMouseUp,
                                 .location = mouse->globalPosition(),
                                 .timestamp = double(mouse->timestamp()) / 1000.0});
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace Platform

#include "moc_OverlayPointerEvents.cpp"
