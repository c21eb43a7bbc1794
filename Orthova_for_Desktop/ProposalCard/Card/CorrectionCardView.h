#pragma once

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardModel.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"

#include <QWidget>

#include <memory>

namespace Orthova {

class CorrectionCardActions;

// The card's content for a correction: the card state's notice when there is one (why the last
// fix was not written), its replacement rows (or its title and message when it lists none),
// then the action rows ignore, add to dictionary and more.
class CorrectionCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 4;
    static constexpr int spacing = 2;
    // The title and message shown without replacements.
    static constexpr QMargins fallbackPadding{8, 4, 8, 8};
    static constexpr int fallbackSpacing = 6;
    static constexpr int fallbackMessageWidth = 400;
    static constexpr int fallbackMessageLines = 3;

    // Its rows act through actions.
    CorrectionCardView(const CorrectionProposal &proposal, qsizetype displayedSuggestionLimit,
                       std::shared_ptr<const CorrectionCardActions> actions, QWidget *parent = nullptr);

    const CorrectionCardModel &model() const { return m_model; }

private:
    CorrectionCardModel m_model;
};

}  // namespace Orthova
