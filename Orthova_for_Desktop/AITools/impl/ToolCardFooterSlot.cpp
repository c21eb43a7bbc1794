#include "Orthova_for_Desktop/AITools/impl/ToolCardFooterSlot.h"

#include "Orthova_for_Desktop/AITools/ActionFooter.h"
#include "Orthova_for_Desktop/AITools/CoreToolCardActions.h"

namespace Orthova {

ToolCardFooterSlot::ToolCardFooterSlot(CoreToolCardState &cardState, std::function<void()> actionBack, QWidget *parent)
    : ToolCardSlot(parent), m_cardState(cardState), m_actionBack(std::move(actionBack)) {
    m_cardState.status.subscribe(
        this, [this](const CoreToolStatus &status) { showActions(status.kind == CoreToolStatus::Kind::proposal); });
}

void ToolCardFooterSlot::showActions(bool shown) {
    if (m_footer && shown == m_showsActions)
        return;
    m_showsActions = shown;
    CoreToolCardState &state = m_cardState;
    m_footer =
        shown ? new ActionFooter(
                    m_actionBack, [&state] { copySuggestionToClipboard(state); }, [&state] { applySuggestion(state); })
              : new ActionFooter(m_actionBack, {}, {});
    replace(m_footer);
}

}  // namespace Orthova
