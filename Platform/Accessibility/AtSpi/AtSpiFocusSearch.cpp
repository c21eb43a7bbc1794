#include "Platform/Accessibility/AtSpi/AtSpiFocusSearch.h"

#include <deque>
#include <utility>

namespace Platform {

std::optional<AXUIElement> searchFocused(AtSpiSearchTree &tree, const AXUIElement &window, AtSpiSearchLimits limits) {
    if (const std::optional<std::vector<AXUIElement>> matches = tree.matchFocused(window))
        return matches->empty() ? std::nullopt : std::optional(matches->front());
    std::deque<std::pair<AXUIElement, int>> pending{{window, 0}};
    int looked = 0;
    while (!pending.empty() && looked < limits.elements) {
        const auto [current, depth] = std::move(pending.front());
        pending.pop_front();
        const std::optional<AtSpiSearchTree::States> states = tree.states(current);
        if (!states || (depth > 0 && !states->showing && !states->visible))
            continue;
        ++looked;
        if (states->focused)
            return current;
        if (depth >= limits.depth || states->managesDescendants)
            continue;
        for (const AXUIElement &child : tree.children(current))
            pending.emplace_back(child, depth + 1);
    }
    return std::nullopt;
}

}  // namespace Platform
