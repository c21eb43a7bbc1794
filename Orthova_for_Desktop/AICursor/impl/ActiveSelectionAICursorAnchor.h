#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"

namespace Orthova {

// Places the pill at the end of the user's selection in the focused field. Main actor.
class ActiveSelectionAICursorAnchor : public AICursorAnchor {
    Q_OBJECT

public:
    using AICursorAnchor::AICursorAnchor;

    // The selection, in accessibility space; nothing for a caret.
    std::optional<CSM::CSMRect> computePosition() override;
    // The selection the selection monitor polls.
    std::optional<Platform::TextRange> positionIdentity() const override;

protected:
    // The selection, the host window's moves, dragging, scrolling and new sentences.
    void positionTriggers(EventThrottle &throttle) override;
};

}  // namespace Orthova
