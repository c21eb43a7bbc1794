#pragma once

#include "Orthova_for_Desktop/MenuBar/PopoverSlots.h"

class QWidget;

namespace Orthova {

// A card whose view is not built yet: its view's name and what the slot gives it, on the card
// chrome.
QWidget *makePopoverCardStandIn(const PopoverSlot &slot);

}  // namespace Orthova
