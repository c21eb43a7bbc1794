#include "Orthova_for_Desktop/Underlines/DesktopOverlayServices.h"

#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Underlines/UserMouseMonitor.h"
#include "ScreenOverlay/ScreenOverlay.h"

namespace Orthova {

void DesktopMissionControlMonitor::start(double) {
    if (m_polling)
        return;
    m_polling = true;
}

DesktopScreenOverlaySetup::DesktopScreenOverlaySetup() = default;
DesktopScreenOverlaySetup::~DesktopScreenOverlaySetup() = default;

namespace {
// What moves the focused input: a new focus, its editor's size or layout, its window's moves and
// the end of a window drag (a move notice can come before the host knows where its window went).
void focusedInputFrameChanges(QObject *context, std::function<void()> notice) {
    const std::shared_ptr<AXMonitor> monitor = AXMonitor::shared();
    // Changes only: the overlay reads the current focus frame anyway when it starts following.
    monitor->focus.subscribeToChanges(context, [notice](const auto &) { notice(); });
    QObject::connect(monitor.get(), &AXMonitor::editorSizeChanged, context, notice);
    QObject::connect(monitor.get(), &AXMonitor::windowMoved, context, notice);
    UserEventHandler::shared()->isDraggingWindow.subscribeToChanges(context, [notice](bool dragging) {
        if (!dragging)
            notice();
    });
}
}  // namespace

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
        &AICursor::shared()->hasActiveProvider, &focusedInputFrameChanges);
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
