#pragma once

#include "Orthova_for_Desktop/Seams/UserEventMonitorDelegate.h"
#include "Platform/GlobalEvents/GlobalEvent.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>
#include <QScreen>

#include <memory>

namespace Orthova {

// The one global mouse and keyboard monitor. Main actor.
class UserEventMonitor : public QObject, public Platform::SharedService<UserEventMonitor> {
    Q_OBJECT

public:
    static std::shared_ptr<UserEventMonitor> makeStandIn();

    // Receives the user's clicks, moves and keys; held weakly.
    std::weak_ptr<UserEventMonitorDelegate> delegate;
    // While true (the editor-assistant sidebar is key) no event is processed.
    bool isEventProcessingDisabled = false;

    // Installs the global event monitor unless it runs already.
    virtual void start() = 0;
    // Removes the global event monitor.
    virtual void stop() = 0;

Q_SIGNALS:
    // Every left mouse down, with the screen under the mouse (null when none).
    void clickEvents(const Platform::GlobalEvent &event, QScreen *screen);
    // Every key down with the command modifier held, arrow keys apart.
    void commandShortcutEvents();
};

}  // namespace Orthova
