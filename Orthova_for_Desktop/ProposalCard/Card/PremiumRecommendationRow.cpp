#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationRow.h"

#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"

#include <algorithm>

namespace Orthova {

QList<PremiumRecommendationRow> PremiumRecommendationRow::make(const CorrectionProposal &proposal, qsizetype limit) {
    const auto &match = proposal.coreProposal;
    const QString category = match && match->rule.category ? match->rule.category->name
                                                           : LocalizedText::ErrorCardRecommendationTypeClarity();
    QList<PremiumRecommendationRow> rows;
    const qsizetype listed = std::clamp<qsizetype>(limit, 0, proposal.replacements.size());
    for (qsizetype position = 0; position < listed; ++position)
        if (const auto &value = proposal.replacements[position].value)
            rows.append({position, *value, category, proposal.title});
    return rows;
}

}  // namespace Orthova
