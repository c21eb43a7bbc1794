#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <QSet>

namespace AccessibilityExtensions {

// Keeps a walk without a depth limit from running forever through a host whose tree loops
// or has no end: it stops at an element already seen or past the depth cap, with one error
// line naming the walk.
class AXTreeWalkGuard {
public:
    // Deeper than any real host's tree, far short of a hang or an exhausted stack.
    static constexpr int depthCap = 1000;

    explicit AXTreeWalkGuard(const char *operation) : m_operation(operation) {}

    // Whether the walk may go on to this element, `depth` levels from where it started.
    // After the first refusal every answer is false.
    bool admit(const Platform::AXUIElement &element, int depth);

private:
    const char *m_operation;
    QSet<Platform::AXUIElement> m_seen;
    bool m_stopped = false;
};

}  // namespace AccessibilityExtensions
