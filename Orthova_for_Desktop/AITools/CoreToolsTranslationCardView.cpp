#include "Orthova_for_Desktop/AITools/CoreToolsTranslationCardView.h"

#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardState.h"
#include "Orthova_for_Desktop/AITools/SelectorCardLayout.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/AITools/ToolCardFooterSlot.h"
#include "Orthova_for_Desktop/AITools/TranslationCardState.h"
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
    layOutSelectorCard(*this, m_header, m_content, m_footerSlot);

    m_cardState.supportedLanguages.subscribe(
        this, [this](const QList<TranslationLanguage> &languages) { m_header->setItems(languages); });
    const auto showStatus = [this] {
        const CoreToolStatus status = m_cardState.status.value();
        m_header->setVisible(status.kind != CoreToolStatus::Kind::unsupportedLanguage);
        m_content->setStatus(status, m_cardState.isLocalResult.value());
    };
    m_cardState.status.subscribe(this, [showStatus](const CoreToolStatus &) { showStatus(); });
    m_cardState.isLocalResult.subscribe(this, [showStatus](bool) { showStatus(); });
}

ActionFooter &CoreToolsTranslationCardView::footer() const { return m_footerSlot->footer(); }

}  // namespace Orthova

#include "moc_CoreToolsTranslationCardView.cpp"
