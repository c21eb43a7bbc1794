#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "ScreenOverlay/ScreenConfigurationMonitor.h"

namespace Orthova {

QPointF DisplayConversion::map(QPointF point) const {
    return QPointF(scale * (point.x() + offsetX), scale * (point.y() + offsetY));
}

QRectF DisplayConversion::map(const QRectF &rect) const { return QRectF(map(rect.topLeft()), rect.size() * scale); }

std::shared_ptr<FocusElementGeometry> FocusElementGeometry::makeStandIn() {
    return std::make_shared<FocusElementGeometry>();
}

void FocusElementGeometry::update(const std::optional<QRectF> &focusFrame,
                                  const QList<Platform::ScreenDescription> &screens) {
    editorBounds.set(focusFrame);
    std::optional<FocusDisplayGeometry> display;
    if (focusFrame) {
        for (const Platform::ScreenDescription &screen : screens) {
            const QRectF frame = Platform::accessibilityRectFromQt(screen.geometry);
            if (frame.contains(focusFrame->center())) {
                display = FocusDisplayGeometry{frame, {1, -frame.x(), -frame.y()}};
                break;
            }
        }
    }
    focusDisplayGeometry.set(display);
}

void FocusElementGeometry::start() {
    if (m_started)
        return;
    m_started = true;
    const auto monitor = AXMonitor::shared();
    monitor->focus.subscribe(this, [this](const auto &) { focusFrameChanged(); });
    connect(monitor.get(), &AXMonitor::editorSizeChanged, this, &FocusElementGeometry::focusFrameChanged);
    connect(monitor.get(), &AXMonitor::windowMoved, this, &FocusElementGeometry::focusFrameChanged);
    // A move notice can come before the host knows where its window went; once the drag has
    // ended the host reports the place it settled in.
    UserEventHandler::shared()->isDraggingWindow.subscribe(this, [this](bool dragging) {
        if (!dragging)
            focusFrameChanged();
    });
    ScreenOverlay::ScreenConfigurationMonitor::shared()->screens.subscribe(
        this, [this](const auto &) { focusFrameChanged(); });
}

void FocusElementGeometry::focusFrameChanged() {
    const auto focus = AXMonitor::shared()->focus.value();
    const std::optional<QRectF> frame =
        focus && focus->element ? AccessibilityExtensions::frame(*focus->element) : std::nullopt;
    update(frame, ScreenOverlay::ScreenConfigurationMonitor::shared()->screens.value());
}

}  // namespace Orthova

#include "moc_FocusElementGeometry.cpp"
