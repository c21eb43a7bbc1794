#pragma once

#include "Orthova_for_Desktop/Seams/SettingsTab.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>

namespace Orthova {

// Owns the settings window. Main actor.
class SettingsController : public Platform::SharedService<SettingsController> {
public:
    virtual ~SettingsController() = default;

    static std::shared_ptr<SettingsController> makeStandIn();

    // Shows the window on the tab, building it first when needed, and activates the
    // application. Never fails.
    virtual QCoro::Task<void> showSettings(SettingsTab tab) = 0;
};

}  // namespace Orthova
