// The cursor's views are built apart from the cursor, which they read.
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorView.h"

namespace Orthova {

QWidget *DesktopAICursor::makeContentView(const Platform::Published<ScreenOverlay::ScreenInfo> &screen,
                                          const Platform::Published<bool> &isOverlayScreenActive) {
    start();
    auto *view = new AICursorView(*this, screen.value(), isOverlayScreenActive);
    // A moved screen moves the pill with it. Following the screen leaves its value alone; the
    // seam hands it read-only.
    const_cast<Platform::Published<ScreenOverlay::ScreenInfo> &>(screen).subscribe(
        view, [view](const ScreenOverlay::ScreenInfo &moved) { view->setScreen(moved); }, Platform::Delivery::Queued);
    return view;
}

}  // namespace Orthova
