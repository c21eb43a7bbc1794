#pragma once

#include "Platform/Published/Published.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Services/ServiceSlot.h"

#include <QList>
#include <QObject>

#include <memory>

namespace Orthova {

// The current screens, the primary first, as the start-up sequence and the overlay read them.
// Main actor.
class ScreenConfigurationMonitor : public QObject, public Platform::SharedService<ScreenConfigurationMonitor> {
    Q_OBJECT

public:
    // The screen source's screens at its creation, never refreshed.
    static std::shared_ptr<ScreenConfigurationMonitor> makeStandIn();

    Platform::Published<QList<Platform::ScreenDescription>> screens;
};

}  // namespace Orthova
