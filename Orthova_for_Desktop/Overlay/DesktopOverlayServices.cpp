#include "Orthova_for_Desktop/Overlay/DesktopOverlayServices.h"

#include "Orthova_for_Desktop/Overlay/UserMouseMonitor.h"
#include "ScreenOverlay/ScreenOverlay.h"
#include "ScreenOverlay/SelectionMonitor.h"

namespace Orthova {

void DesktopMissionControlMonitor::start(double) {
    if (m_polling)
        return;
    m_polling = true;
}

DesktopSelectionMonitor::DesktopSelectionMonitor() {
    connect(&ScreenOverlay::SelectionMonitor::shared(), &ScreenOverlay::SelectionMonitor::changed, this,
            &SelectionMonitor::changed);
}

void DesktopSelectionMonitor::setFocusProvider(FocusProvider provider) {
    ScreenOverlay::SelectionMonitor::shared().focusProvider =
        [provider = std::move(provider)]() -> std::optional<ScreenOverlay::SelectionMonitor::FocusedElement> {
        const std::optional<FocusedElement> focus = provider ? provider() : std::nullopt;
        if (!focus)
            return std::nullopt;
        return ScreenOverlay::SelectionMonitor::FocusedElement{focus->element, focus->role};
    };
}

void DesktopSelectionMonitor::start() { ScreenOverlay::SelectionMonitor::shared().start(); }

std::optional<Platform::CFRange> DesktopSelectionMonitor::range() const {
    return ScreenOverlay::SelectionMonitor::shared().range();
}

bool DesktopSelectionMonitor::isSettled() const { return ScreenOverlay::SelectionMonitor::shared().isSettled(); }

DesktopScreenConfigurationMonitor::DesktopScreenConfigurationMonitor() {
    m_monitor->screens.subscribe(this, [this](const QList<Platform::ScreenDescription> &list) { screens.set(list); });
}

DesktopScreenOverlaySetup::DesktopScreenOverlaySetup() = default;
DesktopScreenOverlaySetup::~DesktopScreenOverlaySetup() = default;

void DesktopScreenOverlaySetup::setup(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor,
                                      ContentProvider content) {
    UserMouseMonitor::shared();  // the overlay's event monitor: follows clicks from now on
    if (!m_overlay)
        m_overlay = std::make_unique<ScreenOverlay::ScreenOverlay>();
    m_overlay->start(productName, std::move(focusFrame), std::move(aiCursor),
                     [content = std::move(content)](const ScreenOverlay::OverlayScreenContext &context) -> QWidget * {
                         return content ? content(context.screen.frame, *context.isOverlayScreenActive) : nullptr;
                     });
}

}  // namespace Orthova
