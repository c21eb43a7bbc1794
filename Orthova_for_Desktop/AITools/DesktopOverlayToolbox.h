#pragma once

#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <optional>

namespace Orthova {

class ActiveProposal;

// The toolbox on the active overlay screen: opens below the pill, places a card around the
// selection inside the visible frame, and closes on Escape, an outside click or content that
// is no AI tool. Main actor.
class DesktopOverlayToolbox final : public OverlayToolbox {
public:
    DesktopOverlayToolbox();

    double lastAbsorbedClickTimestamp() const override { return m_lastAbsorbedClickTimestamp; }
    void open(QSizeF size) override;
    void resize(QSizeF size) override;
    void dismiss() override;
    void hide() override;

    // The screen less panels and docks, in its top-down system.
    static QRectF visibleFrame(const ScreenOverlay::ScreenInfo &screen);
    // The union of the AI-tools content's sentence rectangles on the screen; none without any.
    static std::optional<QRectF> selectionFrame(const ScreenOverlay::ScreenInfo &screen);
    // Where the pill is expected below the AI cursor's anchor; none without a plausible one.
    std::optional<QRectF> estimatedPillFrame(const ScreenOverlay::ScreenInfo &screen) const;

private:
    void proposalDelivered(const ActiveProposal &proposal);
    void clicked(QPointF qtGlobalLocation, double timestamp);

    double m_lastAbsorbedClickTimestamp = 0;
};

}  // namespace Orthova
