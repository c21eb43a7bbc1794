#pragma once

// Walking the element tree of another application, one request per step: up to the nearest
// ancestor with a role or property, down to the shallowest descendant with one, across all
// descendants, and from the system-wide element to the focused element. Depth limits are
// levels below the starting element; nothing means no limit. Walks without a limit stop at
// a loop or at AXTreeWalkGuard::depthCap, with one error line.

#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace AccessibilityExtensions {

using AXElementPredicate = std::function<bool(const Platform::AXUIElement &)>;

struct AXElementAtDepth {
    Platform::AXUIElement element;
    int depth;
};

// "AXParent", typed.
std::optional<Platform::AXUIElement> parent(const Platform::AXUIElement &element);
// "AXChildren", typed; empty when missing.
std::vector<Platform::AXUIElement> children(const Platform::AXUIElement &element);
bool hasChildren(const Platform::AXUIElement &element);
// The parent first, the topmost last.
std::vector<Platform::AXUIElement> ancestors(const Platform::AXUIElement &element);

// The element itself or its nearest ancestor with the role (or satisfying the predicate).
// A limit n >= 1 examines at most n ancestors; a limit <= 0 or none examines all.
std::optional<Platform::AXUIElement> closestAncestor(const Platform::AXUIElement &element, const QString &role,
                                                     std::optional<int> maxDepth = std::nullopt);
std::optional<Platform::AXUIElement> closestAncestor(const Platform::AXUIElement &element, std::optional<int> maxDepth,
                                                     const AXElementPredicate &predicate);

// The shallowest element with the role in the subtree, down to 10 levels below the element.
std::optional<Platform::AXUIElement> firstDescendant(const Platform::AXUIElement &element, const QString &role);
// The shallowest match within the limit and its depth; among matches of equal depth, the
// one under the earliest child. With skipSelf the starting element is not tested.
std::optional<AXElementAtDepth> firstDescendant(const Platform::AXUIElement &element, const QString &role, int depth,
                                                std::optional<int> maxDepth, bool skipSelf = false);
std::optional<AXElementAtDepth> firstDescendant(const Platform::AXUIElement &element,
                                                const AXElementPredicate &predicate, int depth,
                                                std::optional<int> maxDepth, bool skipSelf = false);
// Every element with the role in the subtree, the element included, in pre-order.
std::vector<Platform::AXUIElement> elements(const Platform::AXUIElement &element, const QString &role, int depth,
                                            std::optional<int> maxDepth);
// The children, then the descendants of each child in turn.
std::vector<Platform::AXUIElement> descendants(const Platform::AXUIElement &element, int depth,
                                               std::optional<int> maxDepth);
// The element itself when it satisfies the predicate, else its first child whose subtree holds a match.
std::optional<Platform::AXUIElement> childContainingDescendant(const Platform::AXUIElement &element,
                                                               const AXElementPredicate &predicate);
std::optional<Platform::AXUIElement> nextContentSibling(const Platform::AXUIElement &element);
std::optional<Platform::AXUIElement> previousContentSibling(const Platform::AXUIElement &element);

// The focused element of the focused application.
std::optional<Platform::AXUIElement> focusedElement();
// The focused window of the focused application, and its window number.
std::optional<Platform::AXUIElement> systemFocusedWindow();
std::optional<uint32_t> systemFocusedWindowID();

// Decimal text that is equal for elements with the same chain of ancestors during one run
// of the program and differs between runs; elements without a parent share one value.
QString ancestorHashIdentifier(const Platform::AXUIElement &element);
// The element, its role and its path of ancestor roles, for logs.
QString rolePathDescription(const Platform::AXUIElement &element);
// One line per element of the subtree: two spaces per level, a space, the role.
QString treeDescription(const Platform::AXUIElement &element);

}  // namespace AccessibilityExtensions
