#pragma once

#include "Orthova_for_Desktop/ProposalCard/Card/CardRowButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardModel.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"

#include <memory>

namespace Orthova {

class CorrectionCardActions;

// One replacement row of the correction card: the label line (first row only) over the
// replacement drawn as its pieces. A click writes the replacement into the host.
class CorrectionItemView : public CardRowButton {
    Q_OBJECT

public:
    static constexpr QMargins padding{8, 4, 8, 8};
    static constexpr int lineSpacing = 6;
    static constexpr int pieceSpacing = 4;
    static constexpr QMargins chipPadding{4, 2, 4, 2};
    static constexpr qreal chipBorderWidth = 0.5;

    CorrectionItemView(const CorrectionProposal &correctionProposal, const CorrectionRow &row,
                       std::shared_ptr<const CorrectionCardActions> actions, QWidget *parent = nullptr);

    const CorrectionRow &row() const { return m_row; }

private:
    CorrectionProposal m_proposal;
    CorrectionRow m_row;
    std::shared_ptr<const CorrectionCardActions> m_actions;
};

}  // namespace Orthova
