#include "Orthova_for_Desktop/AICursor/impl/ContainerFrame.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/Utilities/GeometryDescriptions.h"

namespace Orthova {

ContainerFrame ContainerFrame::of(const Platform::AXUIElement &element, const std::optional<QString> &bundleID) {
    const std::optional<Platform::AXUIElement> container = visibleContainer(element, bundleID);
    if (!container)
        return missing();
    const std::optional<QRectF> frame = AccessibilityExtensions::frame(*container);
    return frame ? known(*frame) : unreadable();
}

bool ContainerFrame::admits(const QRectF &caret) const {
    switch (kind) {
    case Kind::known:
        return frame.contains(caret.topLeft());
    case Kind::missing:
        return true;
    case Kind::unreadable:
        return false;
    }
    return false;
}

QString ContainerFrame::description() const {
    switch (kind) {
    case Kind::known:
        return logDescription(frame);
    case Kind::missing:
        return QStringLiteral("missing");
    case Kind::unreadable:
        return QStringLiteral("unreadable");
    }
    return {};
}

}  // namespace Orthova
