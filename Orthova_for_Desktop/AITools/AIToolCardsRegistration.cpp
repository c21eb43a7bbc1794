#include "Orthova_for_Desktop/AITools/AIToolCardsRegistration.h"

#include "Orthova_for_Desktop/AITools/CoreToolParaphrasingContainer.h"
#include "Orthova_for_Desktop/AITools/CoreToolsMenu.h"
#include "Orthova_for_Desktop/AITools/impl/CoreToolContainer.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"

namespace Orthova {

void registerAIToolCards(ProposalCardContent &content) {
    content.registerFactory(ProposalCardContentKind::coreToolsMenu,
                            [](const ActiveProposal &) -> QWidget * { return new CoreToolsMenu(200); });
    content.registerFactory(ProposalCardContentKind::coreTool, [](const ActiveProposal &value) -> QWidget * {
        const std::optional<ToolDefinition> tool = value.tool();
        return tool ? static_cast<QWidget *>(new CoreToolContainer(*tool)) : new QWidget;
    });
    content.registerFactory(
        ProposalCardContentKind::coreToolParaphrasing, [](const ActiveProposal &value) -> QWidget * {
            const std::optional<ParaphrasingMode> mode = value.mode();
            return mode ? static_cast<QWidget *>(new CoreToolParaphrasingContainer(*mode)) : new QWidget;
        });
}

}  // namespace Orthova
