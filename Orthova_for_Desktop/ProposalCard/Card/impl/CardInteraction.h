#pragma once

#include <QString>

namespace Orthova {

class CorrectionProposal;

// Records "card_interaction" in the suggestion card's context with its seven properties: the
// action and its source, the card type, the engine match's language and short description (no
// values without a match), the proposal's id and the focused element's id. The focus is read
// now, for the application identifier and "editorId" alike. Main actor.
void recordCardInteraction(const QString &action, const QString &actionSource, const CorrectionProposal &proposal);

}  // namespace Orthova
