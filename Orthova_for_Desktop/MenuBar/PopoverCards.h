#pragma once

#include "Orthova_for_Desktop/MenuBar/PopoverSlots.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QHash>

#include <functional>
#include <memory>

class QWidget;

namespace Orthova {

class AXMonitor;
class Checker;
class PauseCheckingViewModel;

// The neighbours the popover's cards follow.
struct PopoverCardNeighbours {
    std::shared_ptr<Checker> checker;
    std::shared_ptr<AXMonitor> monitor;
};

// What the popover hands every card it makes.
struct PopoverCardContext {
    // The popover's one pause model, alive as long as the popover.
    PauseCheckingViewModel &pauseCheckingViewModel;
    // Closes the popover, cancelling its alignment first.
    std::function<void()> closeMenubarPopover;
    PopoverCardNeighbours neighbours;
};

// The factories of the popover cards that other subsystems draw (the application group, the
// message, terms, update and debug cards), keyed by kind. A kind without a factory shows a
// labelled stand-in. Main thread.
class PopoverCards : public Platform::SharedService<PopoverCards> {
public:
    using Factory = std::function<QWidget *(const PopoverSlot &slot, const PopoverCardContext &context)>;

    // No factory yet: the drawing subsystems register theirs.
    static std::shared_ptr<PopoverCards> makeStandIn();

    void registerFactory(PopoverCardKind kind, Factory factory);
    // A new card for the slot, to be parented by the caller.
    QWidget *make(const PopoverSlot &slot, const PopoverCardContext &context) const;

private:
    QHash<PopoverCardKind, Factory> m_factories;
};

}  // namespace Orthova
