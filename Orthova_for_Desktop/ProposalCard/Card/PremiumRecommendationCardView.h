#pragma once

#include <QWidget>

#include <memory>

namespace Orthova {

class CorrectionCardActions;
class CorrectionProposal;

// The card's content for a recommendation: its rewording rows, then the action rows ignore,
// switch recommendations off and more.
class PremiumRecommendationCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 4;
    static constexpr int spacing = 2;

    // Its rows act through actions.
    PremiumRecommendationCardView(const CorrectionProposal &proposal, qsizetype displayedSuggestionLimit,
                                  std::shared_ptr<const CorrectionCardActions> actions, QWidget *parent = nullptr);
};

}  // namespace Orthova
