#pragma once

namespace Orthova {

class PopoverCards;

// Registers the popover's application, pause, settings and notice cards.
void registerPopoverCards(PopoverCards &cards);

}  // namespace Orthova
