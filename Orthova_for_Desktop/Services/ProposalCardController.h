#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <memory>

namespace Orthova {

// The proposal card's window. Main actor.
class ProposalCardController : public Platform::SharedService<ProposalCardController> {
public:
    virtual ~ProposalCardController() = default;

    static std::shared_ptr<ProposalCardController> makeStandIn();

    // Hides the card unless it is hidden already.
    virtual void hideCard(bool viaCloseButton) = 0;
};

}  // namespace Orthova
