#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>

namespace Orthova {

// The floating widget beside the focused input. Main actor.
class WidgetController : public Platform::SharedService<WidgetController> {
public:
    virtual ~WidgetController() = default;

    static std::shared_ptr<WidgetController> makeStandIn();

    // Starts following the focus, the checking state and the settings to show and place the widget.
    virtual void start() = 0;
};

}  // namespace Orthova
