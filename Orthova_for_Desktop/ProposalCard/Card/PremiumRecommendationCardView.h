#pragma once

#include <QWidget>

namespace Orthova {

class CorrectionProposal;

// The card's content for a recommendation: its rewording rows, then the action rows ignore,
// switch recommendations off and more.
class PremiumRecommendationCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 4;
    static constexpr int spacing = 2;

    PremiumRecommendationCardView(const CorrectionProposal &proposal, qsizetype displayedSuggestionLimit,
                                  QWidget *parent = nullptr);
};

}  // namespace Orthova
