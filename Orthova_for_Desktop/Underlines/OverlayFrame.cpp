#include "Orthova_for_Desktop/Underlines/OverlayFrame.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "ScreenOverlay/ScreenInfo.h"

namespace Orthova {

std::optional<CSM::CSMRect> overlayFrame(const Platform::AXUIElement &element) {
    const std::optional<QRectF> frame = AccessibilityExtensions::frame(element);
    if (!frame)
        return std::nullopt;
    return CSM::CSMRect{*frame, ScreenOverlay::accessibilitySpace()};
}

}  // namespace Orthova
