#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardView.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionItemView.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QVBoxLayout>

namespace Orthova {

namespace {
QWidget *makeFallbackBlock(const CorrectionProposal &proposal) {
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("fallback"));
    block->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *lines = new QVBoxLayout(block);
    lines->setContentsMargins(CorrectionCardView::fallbackPadding);
    lines->setSpacing(CorrectionCardView::fallbackSpacing);
    lines->addWidget(new CardText(proposal.title, {Font::regular11(), QStringLiteral("color-text-subtle")}));
    lines->addWidget(new CardText(proposal.message, {.font = Font::regular14(),
                                                     .colorName = QStringLiteral("color-text-default"),
                                                     .wraps = true,
                                                     .maxLines = CorrectionCardView::fallbackMessageLines,
                                                     .maxWidth = CorrectionCardView::fallbackMessageWidth}));
    return block;
}
}  // namespace

CorrectionCardView::CorrectionCardView(const CorrectionProposal &proposal, qsizetype displayedSuggestionLimit,
                                       std::shared_ptr<const CorrectionCardActions> actions, QWidget *parent)
    : QWidget(parent), m_model(CorrectionCardModel::make(proposal, displayedSuggestionLimit)) {
    setObjectName(QStringLiteral("CorrectionCardView"));
    setFont(Font::regular14());
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(spacing);
    if (const std::optional<QString> notice = ProposalCardState::shared()->correctionNotice.value()) {
        auto *line = new CardText(*notice, {.font = Font::regular12(),
                                            .colorName = QStringLiteral("color-text-error-bold"),
                                            .wraps = true,
                                            .maxLines = fallbackMessageLines,
                                            .maxWidth = fallbackMessageWidth});
        line->setObjectName(QStringLiteral("notice"));
        line->setContentsMargins(fallbackPadding);
        stack->addWidget(line);
    }
    if (m_model.showsFallback)
        stack->addWidget(makeFallbackBlock(proposal));
    for (const CorrectionRow &row : m_model.rows)
        stack->addWidget(new CorrectionItemView(proposal, row, actions));
    for (const CorrectionAction action : m_model.actions)
        stack->addWidget(
            CorrectionCardActions::makeActionButton(actions, action, proposal, QStringLiteral("color-icon-default")));
}

}  // namespace Orthova

#include "moc_CorrectionCardView.cpp"
