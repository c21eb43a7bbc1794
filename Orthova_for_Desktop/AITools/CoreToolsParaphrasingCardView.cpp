#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardView.h"

#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardState.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/AITools/impl/SelectorCardLayout.h"
#include "Orthova_for_Desktop/AITools/impl/ToolCardFooterSlot.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"

namespace Orthova {

CoreToolsParaphrasingCardView::CoreToolsParaphrasingCardView(CoreToolsParaphrasingCardState &cardState,
                                                             std::function<void()> actionBack, QWidget *parent)
    : QWidget(parent), m_cardState(cardState) {
    m_header = new HorizontalSelectorMenu<ParaphrasingMode>(
        {.mainItemsCount = CoreToolsParaphrasingCardState::maxVisibleModesCount,
         .menuHeight = headerHeight,
         .icon = Images::iconParaphrase(),
         .emptyTitle = LocalizedText::CoreToolsParaphrase()},
        Binding<ParaphrasingMode>::to(m_cardState.selectedMode), m_cardState.offeredModes(),
        [](const ParaphrasingMode &mode) { return mode.id; });
    m_content = new ToolCardContentView(
        m_cardState.status.value(), false, m_cardState.isLocalResult.value(),
        [state = &m_cardState] { state->trackShownResult(); },
        &CoreToolsParaphrasingCardState::trackAbsoluteCharacterLimit);
    m_footerSlot = new ToolCardFooterSlot(m_cardState, std::move(actionBack));
    layOutSelectorCard(*this, m_cardState, m_header, m_content, m_footerSlot);

    const auto showModes = [this] { m_header->setItems(m_cardState.offeredModes()); };
    m_cardState.availableModes.subscribe(this, [showModes](const QList<ParaphrasingMode> &) { showModes(); });
    m_cardState.fixedModes.subscribe(this,
                                     [showModes](const std::optional<QList<ParaphrasingMode>> &) { showModes(); });
}

ActionFooter &CoreToolsParaphrasingCardView::footer() const { return m_footerSlot->footer(); }

}  // namespace Orthova

#include "moc_CoreToolsParaphrasingCardView.cpp"
