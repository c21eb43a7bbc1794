#pragma once

#include <QString>

namespace Orthova {

class AXMonitor;
class CorrectionProposal;

// Records "card_interaction" in the suggestion card's context with its seven properties: the
// action and its source, the card type, the engine match's language and short description (no
// values without a match), the proposal's id and the focused element's id. The focus is read
// now from the monitor, for the application identifier and "editorId" alike. Main actor.
void recordCardInteraction(const AXMonitor &monitor, const QString &action, const QString &actionSource,
                           const CorrectionProposal &proposal);

}  // namespace Orthova
