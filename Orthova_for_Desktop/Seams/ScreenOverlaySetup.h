#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Orthova {

// The screen overlay as the start-up sequence sets it up. Main actor.
class ScreenOverlaySetup : public Platform::SharedService<ScreenOverlaySetup> {
public:
    // A rectangle in any coordinate system; nothing when there is none.
    using FrameProvider = std::function<std::optional<CSM::CSMRect>()>;
    // The view one screen's overlay window shows, given that screen (its frame in global space,
    // following its moves) and whether it is the active overlay screen, both published for the
    // window's lifetime.
    using ContentProvider = std::function<QWidget *(const Platform::Published<ScreenOverlay::ScreenInfo> &screen,
                                                    const Platform::Published<bool> &isOverlayScreenActive)>;

    virtual ~ScreenOverlaySetup() = default;

    static std::shared_ptr<ScreenOverlaySetup> makeStandIn();

    // Stores the product name and the providers (the focused input's frame, the AI cursor's
    // anchor and content), follows the screens and calls the providers from the frame timer.
    virtual void setup(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor,
                       ContentProvider content) = 0;

    // The screen the overlay draws on now; none before setup or without screens.
    virtual std::optional<ScreenOverlay::ScreenInfo> activeOverlayScreen() const { return std::nullopt; }
    // Shows and hides the overlay's windows; nothing before setup.
    virtual void requestPresent() {}
    virtual void requestHide() {}
};

}  // namespace Orthova
