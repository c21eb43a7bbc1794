#include "Orthova_for_Desktop/MailSmartReply/MailSmartReplyRegistration.h"

#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"
#include "Orthova_for_Desktop/MailSmartReply/MailSmartReplyView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"

namespace Orthova {

void registerMailSmartReplyCard(ProposalCardContent &content,
                                std::shared_ptr<DesktopMailSmartReplyController> controller) {
    content.registerFactory(ProposalCardContentKind::mailSmartReply,
                            [controller = std::move(controller)](const ActiveProposal &) -> QWidget * {
                                return new MailSmartReplyView(controller);
                            });
}

}  // namespace Orthova
