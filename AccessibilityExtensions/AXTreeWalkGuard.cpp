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

bool AXTreeWalkGuard::enter(const AXUIElement &element) {
    const bool tooDeep = int(m_path.size()) > depthCap;
    if (!tooDeep && !m_seen.contains(element)) {
        m_path.push_back(element);
        m_seen.insert(element);
        return true;
    }
    if (!m_skipped) {
        m_skipped = true;
        if (tooDeep)
            accessibilityLogger().error("❌ %s > branch skipped at depth cap %d", operationName(m_operation), depthCap);
        else
            accessibilityLogger().error("❌ %s > branch skipped at an element already on the path: %s",
                                        operationName(m_operation), element);
    }
    return false;
}

void AXTreeWalkGuard::leave() {
    if (m_path.empty())
        return;
    m_seen.remove(m_path.back());
    m_path.pop_back();
}

}  // namespace AccessibilityExtensions
