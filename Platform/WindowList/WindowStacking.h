#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>
#include <QRectF>

#include <sys/types.h>

#include <memory>
#include <vector>

namespace Platform {

// A window in the stacking order, in global logical pixels.
struct StackedWindow {
    pid_t pid = 0;
    QRectF frame;

    bool operator==(const StackedWindow &) const = default;
};

// The order in which the window manager or the compositor stacks the managed windows, the
// program's own among them (overlays that bypass the window manager are not listed). Main
// thread.
class WindowStacking : public QObject, public SharedService<WindowStacking> {
    Q_OBJECT
public:
    // The window list's order (the X server's), until the composition root installs a
    // compositor's.
    static std::shared_ptr<WindowStacking> makeStandIn();

    // The windows on screen, topmost first; read anew on each call.
    virtual std::vector<StackedWindow> topmostFirst() = 0;

Q_SIGNALS:
    // The order or a window's place changed, where the source tells of it.
    void restacked();
};

}  // namespace Platform
