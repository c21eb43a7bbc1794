#include "Orthova_for_Desktop/MenuBar/PopoverCardRegistration.h"

#include "Orthova_for_Desktop/MenuBar/MBAppCardView.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"

namespace Orthova {

void registerPopoverCards(PopoverCards &cards) {
    cards.registerFactory(PopoverCardKind::appCard, [](const PopoverSlot &slot, const PopoverCardContext &context) {
        return new MBAppCardView(AppInfo{slot.bundleID.value_or(QString())}, context.closeMenubarPopover);
    });
}

}  // namespace Orthova
