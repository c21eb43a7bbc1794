#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/Cancellation.h"

#include <QRect>

#include <optional>

namespace Orthova {

// Owns the menu-bar item and its popover. Main actor.
class MenuBarExtraController : public Platform::SharedService<MenuBarExtraController> {
public:
    // The panel that opens under the menu-bar item.
    class Popover {
    public:
        virtual ~Popover() = default;
        virtual bool isShown() const = 0;
        virtual void close() = 0;
    };

    virtual ~MenuBarExtraController() = default;

    static std::shared_ptr<MenuBarExtraController> makeStandIn();

    // Cancels the running task that keeps an open popover aligned; none while closed.
    std::optional<Platform::CancellationSource> popoverAlignmentTask;
    // While true the popover shows the rating prompt.
    Platform::Published<bool> showRatingPrompt{false};

    // Configures the popover and its content; called once at start-up.
    virtual void setup() = 0;
    virtual Popover &popover() = 0;
    // Opens the popover beside the menu-bar item.
    virtual void showPopover() {}
    // Cancels and forgets the alignment task, then closes the popover.
    void closePopover();
    // Where the menu-bar item is, in Qt's global coordinates; nothing where it cannot be told.
    virtual std::optional<QRect> statusButtonScreenFrame() const { return std::nullopt; }
};

}  // namespace Orthova
