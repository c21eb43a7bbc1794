#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Orthova {

class CorrectionProposal;

// One rewording row: the rewording a click writes, the rule's category and the proposal's
// title as its hint.
struct PremiumRecommendationRow {
    qsizetype position = 0;
    QString replacement;
    QString category;
    std::optional<QString> hint;

    friend bool operator==(const PremiumRecommendationRow &, const PremiumRecommendationRow &) = default;

    // The rows of the first `limit` replacements that have a text.
    static QList<PremiumRecommendationRow> make(const CorrectionProposal &proposal, qsizetype limit);
};

}  // namespace Orthova
