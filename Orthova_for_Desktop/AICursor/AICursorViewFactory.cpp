// The cursor's views are built apart from the cursor, which they read.
#include "Orthova_for_Desktop/AICursor/AICursorView.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"

namespace Orthova {

QWidget *DesktopAICursor::makeContentView(const ScreenOverlay::ScreenInfo &screen,
                                          const Platform::Published<bool> &isOverlayScreenActive) {
    start();
    return new AICursorView(*this, screen, isOverlayScreenActive);
}

}  // namespace Orthova
