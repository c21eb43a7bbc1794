#pragma once

#include "Platform/GlobalEvents/GlobalEvent.h"

#include <QCoro/QCoroTask>

class QScreen;

namespace Orthova {

// Whose keys a command shortcut is: the host's, or one of our own global shortcuts, whose key grab
// takes the keyboard, and with it the field's focus, from the host while the keys are down.
enum class KeyboardCommand {
    host,
    ownShortcut
};

// Receives what the user does in other applications, from the global input monitor and from
// AXMonitor. Main thread. A screen is the one under the mouse, null when none is.
class UserEventMonitorDelegate {
public:
    virtual ~UserEventMonitorDelegate() = default;

    // A left mouse button went down.
    virtual void onClick(const Platform::GlobalEvent &event, QScreen *screen) = 0;
    // A drag paused for 100 ms; the last drag event.
    virtual void onMouseDragged(const Platform::GlobalEvent &event, QScreen *screen) = 0;
    // A key went down with the command modifier held (not an arrow key).
    virtual void onKeyboardCommand(KeyboardCommand command) = 0;
    virtual void onEscape() = 0;
    virtual void onArrowKeyNavigation() = 0;
    // The first moving scroll event after another mouse phase.
    virtual void onScrollStart() = 0;
    // 800 ms after the last scroll event.
    virtual void onScrollEnd() = 0;
    // A move or resize of the host window counts as a drag.
    virtual void onWindowDragStart() = 0;
    virtual void onWindowDragEnd() = 0;
    // The focused element changed its size.
    virtual QCoro::Task<void> onEditorResize() = 0;
};

}  // namespace Orthova
