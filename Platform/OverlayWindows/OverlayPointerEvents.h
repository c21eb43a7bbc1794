#pragma once

#include "Platform/GlobalEvents/GlobalEvent.h"

#include <QObject>

namespace Platform {

// The left button pressed and let go on the program's overlays where they take the pointer
// over what they mark: XWayland reports its raw input to the client in front only, so no global
// input of the program's hears a click on an underline there. Watches each overlay it is given.
// Main thread.
class OverlayPointerEvents final : public QObject {
    Q_OBJECT
public:
    // Reports the left button on the overlay from now on.
    void watch(QObject &overlay);

Q_SIGNALS:
    // leftMouseDown or leftMouseUp, where the pointer is in Qt's global coordinates.
    void pointerEvent(const Platform::GlobalEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace Platform
