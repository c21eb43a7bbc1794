#pragma once

#include "Platform/Accessibility/TextRange.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QList>
#include <QRectF>

#include <memory>

namespace Orthova {

class CorrectionProposal;

// The proposal card's window. Main actor.
class ProposalCardController : public Platform::SharedService<ProposalCardController> {
public:
    virtual ~ProposalCardController() = default;

    static std::shared_ptr<ProposalCardController> makeStandIn();

    // Hides the card unless it is hidden already.
    virtual void hideCard(bool viaCloseButton) = 0;
    // Shows the mail smart reply on the card, beside the floating widget, in front.
    virtual void showMailSmartReply() = 0;
    // Shows the correction card for the issue, placed at it.
    virtual void showCorrectionCard(const CorrectionProposal &proposal) = 0;
    // The correction shortcut: closes a shown correction card, else opens the card for the issue
    // nearest the selection's location in the parsed text. Nothing until the card is installed.
    virtual void toggleCorrectionCard(Platform::TextRange selection) { Q_UNUSED(selection); }
    // Places the card at the rectangles (accessibility space), the large size for every card
    // but the correction card. Nothing until the card is installed.
    virtual void updateWindowPosition(const QList<QRectF> &matchFrames, bool isLargeCard) {
        Q_UNUSED(matchFrames);
        Q_UNUSED(isLargeCard);
    }
    // Shows the card's window in front without taking the focus from the host application.
    // Nothing until the card is installed.
    virtual void orderFrontWindow() {}
};

}  // namespace Orthova
