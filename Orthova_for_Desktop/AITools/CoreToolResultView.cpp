#include "Orthova_for_Desktop/AITools/CoreToolResultView.h"

#include "Orthova_for_Desktop/AITools/AnimatedResultsView.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace Orthova {

CoreToolResultView::CoreToolResultView(QString inputText, QString suggestion, bool showDiff, QWidget *parent)
    : QWidget(parent), m_showDiff(showDiff) {
    m_scrollArea = new QScrollArea;
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget;
    m_lines = new QVBoxLayout(page);
    m_lines->setContentsMargins(textPadding);
    m_lines->setSpacing(0);
    m_lines->addStretch(1);
    m_scrollArea->setWidget(page);
    // The card's own background shows through (setWidget turns filling on).
    page->setAutoFillBackground(false);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_reveal = new AnimatedResultsView(m_scrollArea, revealGradientHeight);
    stack->addWidget(m_reveal);
    setResult(std::move(inputText), std::move(suggestion));
}

SimpleDiff::HighlightedText CoreToolResultView::shownText(const QString &inputText, const QString &suggestion,
                                                          bool showDiff) {
    if (!showDiff)
        return {suggestion, {}};
    return SimpleDiff::highlightedText(inputText, suggestion, Assets::color(Colors::textSelected()));
}

void CoreToolResultView::setResult(QString inputText, QString suggestion) {
    SimpleDiff::HighlightedText shown = shownText(inputText, suggestion, m_showDiff);
    if (m_text && shown.text == m_shown.text && shown.formats == m_shown.formats)
        return;
    m_shown = std::move(shown);
    showText();
}

void CoreToolResultView::showText() {
    if (m_text) {
        m_lines->removeWidget(m_text);
        m_text->hide();
        m_text->deleteLater();
    }
    m_text = new CardText(
        m_shown.text, {.font = Font::regular14(), .colorName = QStringLiteral("color-text-default"), .wraps = true});
    m_text->setHighlights(m_shown.formats, QStringLiteral("color-text-selected"));
    m_lines->insertWidget(0, m_text);
}

}  // namespace Orthova

#include "moc_CoreToolResultView.cpp"
