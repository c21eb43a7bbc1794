#pragma once

#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <memory>
#include <optional>

namespace Orthova {

class ActiveProposal;
class ProposalCardState;
class ScreenOverlaySetup;
class UserEventHandler;

// The toolbox on the active overlay screen: opens below the pill, places a card around the
// selection inside the visible frame, and closes on Escape, an outside click or content that
// is no AI tool. Main actor.
class DesktopOverlayToolbox final : public OverlayToolbox {
public:
    struct Neighbours {
        std::shared_ptr<ProposalCardState> cardState;
        std::shared_ptr<UserEventHandler> userEvents;
        std::shared_ptr<ScreenOverlaySetup> overlay;
    };

    explicit DesktopOverlayToolbox(Neighbours neighbours);

    double lastAbsorbedClickTimestamp() const override { return m_lastAbsorbedClickTimestamp; }
    void open(QSizeF size) override;
    void resize(QSizeF size) override;
    void dismiss() override;
    void hide() override;

    // The screen less panels and docks, in its top-down system.
    static QRectF visibleFrame(const ScreenOverlay::ScreenInfo &screen);
    // The union of the AI-tools content's sentence rectangles on the screen; none without any.
    std::optional<QRectF> selectionFrame(const ScreenOverlay::ScreenInfo &screen) const;
    // Where the pill is expected below the AI cursor's anchor; none without a plausible one.
    std::optional<QRectF> estimatedPillFrame(const ScreenOverlay::ScreenInfo &screen) const;

private:
    void proposalDelivered(const ActiveProposal &proposal);
    void clicked(QPointF qtGlobalLocation, double timestamp);

    Neighbours m_neighbours;
    double m_lastAbsorbedClickTimestamp = 0;
};

}  // namespace Orthova
