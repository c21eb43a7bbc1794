#pragma once

#include <memory>

namespace Orthova {

class AICursor;
class AXMonitor;
class Checker;
class FocusElementGeometry;
class OverlayToolbox;
class OwnWindowCover;
class ProposalCardController;
class ProposalCardState;
class TextHighlightSource;
class UserEventHandler;

// What the overlay follows and tells: the checker's proposals, the monitor's focused field, the
// user's scrolls, drags and clicks; the card it opens from an underline and its state; the AI
// cursor and the toolbox, whose clicks it leaves alone; the highlights it draws beside the
// underlines and the focused field's display, through which clicks are mapped; where the
// program's own windows cover the host, when known.
struct OverlayNeighbours {
    std::shared_ptr<Checker> checker;
    std::shared_ptr<AXMonitor> monitor;
    std::shared_ptr<UserEventHandler> userEvents;
    std::shared_ptr<ProposalCardController> card;
    std::shared_ptr<ProposalCardState> cardState;
    std::shared_ptr<AICursor> aiCursor;
    std::shared_ptr<OverlayToolbox> toolbox;
    std::shared_ptr<TextHighlightSource> highlights;
    std::shared_ptr<FocusElementGeometry> geometry;
    std::shared_ptr<OwnWindowCover> cover = {};
};

}  // namespace Orthova
