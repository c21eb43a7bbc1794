#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"

#include "Orthova_for_Desktop/MenuBar/impl/PopoverCardStandIn.h"

namespace Orthova {

std::shared_ptr<PopoverCards> PopoverCards::makeStandIn() { return std::make_shared<PopoverCards>(); }

void PopoverCards::registerFactory(PopoverCardKind kind, Factory factory) {
    m_factories.insert(kind, std::move(factory));
}

QWidget *PopoverCards::make(const PopoverSlot &slot, const PopoverCardContext &context) const {
    const auto factory = m_factories.constFind(slot.kind);
    if (factory == m_factories.constEnd())
        return makePopoverCardStandIn(slot);
    return (*factory)(slot, context);
}

}  // namespace Orthova
