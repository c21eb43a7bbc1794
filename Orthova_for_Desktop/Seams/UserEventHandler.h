#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitorDelegate.h"
#include "Platform/GlobalEvents/GlobalEvent.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>
#include <QScreen>

#include <memory>

namespace Orthova {

// The one input handler: decides what the user's input in the host application means for
// checking, underlines and cards. Main actor.
class UserEventHandler : public QObject,
                         public UserEventMonitorDelegate,
                         public Platform::SharedService<UserEventHandler> {
    Q_OBJECT

public:
    static std::shared_ptr<UserEventHandler> makeStandIn();

    // True from a scroll start to its end.
    Platform::Published<bool> isScrolling{false};
    // True from a counted window move to the end of the drag.
    Platform::Published<bool> isDraggingWindow{false};

    // The overlay passes on a click in the application in front: rechecks when the click may
    // have changed what a check would find.
    virtual void handleClickSideEffects(const AXMonitor::ActiveApp &app) = 0;

Q_SIGNALS:
    // Each click on a known screen.
    void onClickEvent(const Platform::GlobalEvent &event, QScreen *screen);
    // For the overlay; mouse moves are not listened to, so nothing emits it yet.
    void onMouseMoveEvent(const Platform::GlobalEvent &event, QScreen *screen);
    void onKeyboardCommandEvent();
    void onEscapeEvent();
};

}  // namespace Orthova
