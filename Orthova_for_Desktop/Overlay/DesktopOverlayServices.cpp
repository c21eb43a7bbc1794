#include "Orthova_for_Desktop/Overlay/DesktopOverlayServices.h"

#include "Orthova_for_Desktop/Overlay/UserMouseMonitor.h"
#include "Orthova_for_Desktop/Services/AICursor.h"
#include "ScreenOverlay/ScreenOverlay.h"

namespace Orthova {

void DesktopMissionControlMonitor::start(double) {
    if (m_polling)
        return;
    m_polling = true;
}

DesktopScreenOverlaySetup::DesktopScreenOverlaySetup() = default;
DesktopScreenOverlaySetup::~DesktopScreenOverlaySetup() = default;

void DesktopScreenOverlaySetup::setup(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor,
                                      ContentProvider content) {
    UserMouseMonitor::shared();  // the overlay's event monitor: follows clicks from now on
    if (!m_overlay)
        m_overlay = std::make_unique<ScreenOverlay::ScreenOverlay>();
    m_overlay->start(
        productName, std::move(focusFrame), std::move(aiCursor),
        [content = std::move(content)](const ScreenOverlay::OverlayScreenContext &context) -> QWidget * {
            return content ? content(*context.screen, *context.isOverlayScreenActive) : nullptr;
        },
        &AICursor::shared()->hasActiveProvider);
}

std::optional<ScreenOverlay::ScreenInfo> DesktopScreenOverlaySetup::activeOverlayScreen() const {
    return m_overlay ? m_overlay->activeOverlayScreen.value() : std::nullopt;
}

void DesktopScreenOverlaySetup::requestPresent() {
    if (m_overlay)
        m_overlay->requestPresent();
}

void DesktopScreenOverlaySetup::requestHide() {
    if (m_overlay)
        m_overlay->requestHide();
}

}  // namespace Orthova
