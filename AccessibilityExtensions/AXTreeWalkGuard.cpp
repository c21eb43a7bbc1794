#include "AccessibilityExtensions/AXTreeWalkGuard.h"

#include "AccessibilityExtensions/AccessibilityLog.h"

using namespace Platform;

namespace AccessibilityExtensions {

bool AXTreeWalkGuard::admit(const AXUIElement &element, int depth) {
    if (m_stopped)
        return false;
    if (depth > depthCap) {
        m_stopped = true;
        accessibilityLogger().error("❌ %s > walk stopped at depth cap %d", operationName(m_operation), depthCap);
        return false;
    }
    if (m_seen.contains(element)) {
        m_stopped = true;
        accessibilityLogger().error("❌ %s > walk stopped at an element seen before: %s", operationName(m_operation),
                                    element);
        return false;
    }
    m_seen.insert(element);
    return true;
}

}  // namespace AccessibilityExtensions
