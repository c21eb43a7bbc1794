#include "Orthova_for_Desktop/AITools/AIToolCardView.h"

#include "Orthova_for_Desktop/AITools/AIToolCardState.h"
#include "Orthova_for_Desktop/AITools/CoreToolCardActions.h"
#include "Orthova_for_Desktop/AITools/HorizontalSelectorBar.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/AITools/impl/ToolCardFooterSlot.h"
#include "Orthova_for_Desktop/AITools/impl/ToolCardSlot.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"

#include <QHideEvent>
#include <QVBoxLayout>

namespace Orthova {

AIToolCardView::AIToolCardView(AIToolCardState &cardState, std::function<void()> actionBack, QWidget *parent)
    : QWidget(parent), m_cardState(cardState), m_actionBack(std::move(actionBack)) {
    m_headerSlot = new ToolCardSlot;
    m_contentSlot = new ToolCardSlot;
    m_contentSlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_footerSlot = new ToolCardFooterSlot(m_cardState, m_actionBack);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(
        new ContentWithHeaderFooterLayout(m_contentSlot, m_headerSlot, m_footerSlot, Colors::bgndDefault()));

    m_cardState.toolDefinition.subscribe(this, [this](const std::optional<ToolDefinition> &) { showTool(); });
    m_cardState.status.subscribe(this, [this](const CoreToolStatus &) { showStatus(); });
    m_cardState.isLocalResult.subscribe(this, [this](bool) { showStatus(); });
}

void AIToolCardView::showTool() {
    const std::optional<ToolDefinition> tool = m_cardState.toolDefinition.value();
    if (tool) {
        m_header = new HorizontalSelectorBar({.mainItemsCount = 1,
                                              .menuHeight = headerHeight,
                                              .icon = Images::iconRewriteCustom(),
                                              .emptyTitle = tool->localizedTitle},
                                             [](qsizetype) {});
        m_headerSlot->replace(m_header);
    } else {
        m_header = nullptr;
        m_headerSlot->replace(nullptr);
    }
    m_content = new ToolCardContentView(
        m_cardState.status.value(), tool && tool->isDiffable, m_cardState.isLocalResult.value(),
        [this] { trackShownResult(); }, &AIToolCardView::trackAbsoluteCharacterLimit);
    m_contentSlot->replace(m_content);
}

void AIToolCardView::showStatus() {
    if (!m_content)
        return;
    m_content->setStatus(m_cardState.status.value(), m_cardState.isLocalResult.value());
}

ActionFooter &AIToolCardView::footer() const { return m_footerSlot->footer(); }

void AIToolCardView::trackShownResult() {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    const std::optional<ToolDefinition> tool = m_cardState.toolDefinition.value();
    const std::optional<QString> language = m_cardState.sourceLanguageCode();
    const std::shared_ptr<SentenceRange> range = m_cardState.selectedSentenceRange.value();
    const QVariantMap properties{
        {QStringLiteral("action"), QStringLiteral("submitted-sentence")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-ai-tool")},
        {QStringLiteral("submissionId"), m_cardState.submissionId.toString(QUuid::WithoutBraces)},
        {QStringLiteral("aiToolId"), tool ? QVariant(tool->id) : QVariant()},
        {QStringLiteral("modelId"), 0},
        {QStringLiteral("sourceLanguage"), language ? QVariant(*language) : QVariant()},
        {QStringLiteral("sentenceStartIndex"), range ? qlonglong(range->range.location) : qlonglong(0)},
        {QStringLiteral("sentenceEndIndex"),
         range ? qlonglong(range->range.location + range->range.length) : qlonglong(0)},
        {QStringLiteral("selectedSentenceCount"), int(toolCardSentences().size())},
        {QStringLiteral("totalSentences"), int(Checker::shared()->sentenceRanges().value().size())},
    };
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::ai_tool_interaction, TrackerContext::toolbox, false, Tracker::EventType::user,
        focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {}, properties);
}

void AIToolCardView::trackAbsoluteCharacterLimit() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::coretools_character_limit_reached, TrackerContext::toolbox,
                                           false, Tracker::EventType::system);
}

void AIToolCardView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_cardState.cancelLoadingTask();
}

}  // namespace Orthova

#include "moc_AIToolCardView.cpp"
