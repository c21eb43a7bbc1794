#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <optional>
#include <vector>

namespace Platform {

// What the search for the focused element needs of a tree. Implemented over the accessibility
// bus by the AT-SPI back end, and by a fake tree in tests. Failures are thrown as the back end's own.
class AtSpiSearchTree {
public:
    struct States {
        bool focused = false;
        bool showing = false;
        bool managesDescendants = false;
        // GTK 4 marks the widgets it shows visible, never showing.
        bool visible = false;
    };
    virtual ~AtSpiSearchTree() = default;
    // Nothing for an element that is gone.
    virtual std::optional<States> states(const AXUIElement &element) = 0;
    virtual std::vector<AXUIElement> children(const AXUIElement &element) = 0;
    // The application's own search for a focused element below `root` (AT-SPI's Collection),
    // which answers in one request: its finds (none: no element has the focus), or nothing when
    // the application does not offer it.
    virtual std::optional<std::vector<AXUIElement>> matchFocused(const AXUIElement &root) = 0;
};

struct AtSpiSearchLimits {
    int elements = 500;  // shown elements looked at
    int depth = 40;
};

// The focused element below `window`: the application's own search where it offers one, else
// breadth first over shown (or visible) elements, within the limits, skipping the subtrees of containers
// that manage their descendants (lists and tables of thousands of rows).
std::optional<AXUIElement> searchFocused(AtSpiSearchTree &tree, const AXUIElement &window,
                                         AtSpiSearchLimits limits = {});

}  // namespace Platform
