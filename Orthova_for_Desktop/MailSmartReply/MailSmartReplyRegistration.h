#pragma once

#include <memory>

namespace Orthova {

class DesktopMailSmartReplyController;
class ProposalCardContent;

// Registers the smart-reply panel of controller as the card's content for the mail smart reply.
void registerMailSmartReplyCard(ProposalCardContent &content,
                                std::shared_ptr<DesktopMailSmartReplyController> controller);

}  // namespace Orthova
