#include "Orthova_for_Desktop/AITools/CoreToolsTranslationCardView.h"

#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardState.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/AITools/TranslationCardState.h"
#include "Orthova_for_Desktop/AITools/impl/SelectorCardLayout.h"
#include "Orthova_for_Desktop/AITools/impl/ToolCardFooterSlot.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"

namespace Orthova {

CoreToolsTranslationCardView::CoreToolsTranslationCardView(TranslationCardState &cardState,
                                                           std::function<void()> actionBack, QWidget *parent)
    : QWidget(parent), m_cardState(cardState) {
    m_header = new HorizontalSelectorMenu<TranslationLanguage>(
        {.mainItemsCount = TranslationCardState::displayLanguagesCount,
         .menuHeight = headerHeight,
         .icon = Images::iconTranslate(),
         .emptyTitle = LocalizedText::CoreToolsTranslate()},
        Binding<TranslationLanguage>::to(m_cardState.targetLanguage), m_cardState.supportedLanguages.value(),
        [](const TranslationLanguage &language) { return language.identifier(); });
    m_content = new ToolCardContentView(
        m_cardState.status.value(), false, m_cardState.isLocalResult.value(),
        [state = &m_cardState] { state->trackShownResult(); },
        &CoreToolsParaphrasingCardState::trackAbsoluteCharacterLimit);
    m_footerSlot = new ToolCardFooterSlot(m_cardState, std::move(actionBack));
    layOutSelectorCard(*this, m_cardState, m_header, m_content, m_footerSlot);

    m_cardState.supportedLanguages.subscribe(
        this, [this](const QList<TranslationLanguage> &languages) { m_header->setItems(languages); });
}

ActionFooter &CoreToolsTranslationCardView::footer() const { return m_footerSlot->footer(); }

}  // namespace Orthova

#include "moc_CoreToolsTranslationCardView.cpp"
