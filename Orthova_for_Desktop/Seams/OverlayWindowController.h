#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <functional>
#include <memory>

namespace Orthova {

// Keeps one transparent, input-transparent overlay window per screen for the checker's
// underlines and the text highlights. Its creator keeps it. Main actor.
class OverlayWindowController {
public:
    using Factory = std::function<std::shared_ptr<OverlayWindowController>()>;

    virtual ~OverlayWindowController() = default;

    // A new controller from the installed factory; without one, a controller that shows nothing.
    static std::shared_ptr<OverlayWindowController> make();
    static Platform::ServiceSlot<Factory> &factorySlot();
};

}  // namespace Orthova
