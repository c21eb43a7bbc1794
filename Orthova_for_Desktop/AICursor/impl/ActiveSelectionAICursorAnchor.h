#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/PositionMemory.h"

namespace Orthova {

// Places the pill at the end of the user's selection in the focused field. Main actor.
class ActiveSelectionAICursorAnchor : public AICursorAnchor {
    Q_OBJECT

public:
    using AICursorAnchor::AICursorAnchor;

    // The selection, in accessibility space; nothing for a caret. Read again only when the
    // focus, the selection, the place of its last character or a trigger changed.
    std::optional<CSM::CSMRect> computePosition() override;
    // The selection the selection monitor polls.
    std::optional<Platform::TextRange> positionIdentity() const override;

    // The position read from the host now; with logs false it writes nothing to the log.
    std::optional<CSM::CSMRect> readPosition(bool logs = true);

protected:
    // The selection, the host window's moves, dragging, scrolling and new sentences.
    void positionTriggers() override;

private:
    PositionMemory::Snapshot snapshot() const;

    PositionMemory m_memory;
};

}  // namespace Orthova
