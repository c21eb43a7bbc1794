#include "Orthova_for_Desktop/Checker/impl/VisibleFrameReader.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"

namespace Orthova {

std::optional<QRectF> VisibleFrameReader::read(const Platform::AXUIElement &element, const QString &bundleID) {
    const auto containerFrame = [&](bool seek) -> std::optional<QRectF> {
        if (seek) {
            m_element = element;
            m_container = visibleContainer(element, bundleID);
        }
        return m_container ? AccessibilityExtensions::frame(*m_container) : std::nullopt;
    };
    const bool known = m_element == element;
    const std::optional<QRectF> frame = containerFrame(!known);
    return !frame && known && m_container ? containerFrame(true) : frame;
}

}  // namespace Orthova
