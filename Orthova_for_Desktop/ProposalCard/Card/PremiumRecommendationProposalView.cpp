#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationProposalView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/Texts/TextSource.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/Utilities/SimpleDiff.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

namespace {
const QString recommendationHighlightColor = QStringLiteral("color-text-selected");
}  // namespace

PremiumRecommendationProposalView::PremiumRecommendationProposalView(
    const CorrectionProposal &proposal, const PremiumRecommendationRow &row,
    std::shared_ptr<const CorrectionCardActions> actions, QWidget *parent)
    : CardRowButton(parent), m_proposal(proposal), m_row(row), m_actions(std::move(actions)) {
    setAccessibleName(row.replacement);
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(padding);
    lines->setSpacing(lineSpacing);

    const QString subtle = QStringLiteral("color-text-subtle");
    auto *heading = new QHBoxLayout;
    heading->setSpacing(0);
    m_category = new CardText(row.category.toUpper(), {Font::regular12(), subtle});
    m_category->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    heading->addWidget(m_category, 0, Qt::AlignTop);
    if (row.hint) {
        auto *bullet = new CardText(localizedLabel(QStringLiteral(" • ")), {Font::regular12(), subtle});
        bullet->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        heading->addWidget(bullet, 0, Qt::AlignTop);
        m_hint = new CardText(*row.hint, {.font = Font::regular11(), .colorName = subtle, .maxWidth = hintMaxWidth});
        heading->addWidget(m_hint, 1, Qt::AlignTop | Qt::AlignLeft);
    }
    heading->addStretch(0);
    lines->addLayout(heading);

    // The flagged text's words the rewording keeps, with its new words highlighted.
    const SimpleDiff::HighlightedText rewording =
        SimpleDiff::highlightedText(proposal.text, row.replacement, Assets::color(recommendationHighlightColor));
    m_rewording = new CardText(rewording.text, {Font::regular14(), QStringLiteral("color-text-default"), true});
    m_rewording->setHighlights(rewording.formats, recommendationHighlightColor);
    lines->addWidget(m_rewording);

    connect(this, &QAbstractButton::clicked, this, [this] { m_actions->accept(m_proposal, m_row.replacement); });
}

}  // namespace Orthova

#include "moc_PremiumRecommendationProposalView.cpp"
