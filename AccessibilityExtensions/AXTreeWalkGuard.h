#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <QSet>

#include <vector>

namespace AccessibilityExtensions {

// Keeps a walk without a depth limit from running forever through a host whose tree loops
// or has no end: it stops at an element already seen or past the depth cap, with one error
// line naming the walk. In its on-path mode (enter and leave) a recursive walk instead skips
// only the branch that loops back onto its own path or goes past the cap, and goes on.
class AXTreeWalkGuard {
public:
    // Deeper than any real host's tree (browsers nest their documents at most 512 deep), and
    // with room to spare on the stack for a recursive walk even in a sanitizer build.
    static constexpr int depthCap = 512;

    explicit AXTreeWalkGuard(const char *operation) : m_operation(operation) {}

    // Whether the walk may go on to this element, `depth` levels from where it started.
    // After the first refusal every answer is false.
    bool admit(const Platform::AXUIElement &element, int depth);

    // On-path mode. Whether the walk may go into this element: false when it is already on the
    // path from the walk's start or lies past the depth cap; only the first refusal writes the
    // error line. After true, call leave() once the element's subtree is done.
    bool enter(const Platform::AXUIElement &element);
    void leave();

private:
    const char *m_operation;
    QSet<Platform::AXUIElement> m_seen;
    bool m_stopped = false;
    std::vector<Platform::AXUIElement> m_path;
    bool m_skipped = false;
};

}  // namespace AccessibilityExtensions
