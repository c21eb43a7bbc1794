#pragma once

// Building the focus value from the focused element, and whether the application in front
// still shows a usable window for it.

#include "Orthova_for_Desktop/Seams/AXMonitor.h"

#include <optional>

namespace Orthova {

// The focus value of the element (none: a focus without element) in the application, with
// the checkability decided before. Reads the element's identity, role and, for Word and Pages,
// its document.
AXMonitor::Focus makeFocus(const std::optional<Platform::AXUIElement> &element, bool supportsChecking,
                           const AXMonitor::ActiveApp &app);

// Whether the application must also answer a focused window: not where the activation may have
// gone to the program's own card or overlay.
enum class FocusedWindowCheck {
    required,
    skipped
};

// False when the application is hidden, or the focus element has no window, or that window is
// minimised or has no area, or (when required) the application answers no focused window.
bool isVisible(const AXMonitor::ActiveApp &app, const std::optional<Platform::AXUIElement> &focusElement,
               FocusedWindowCheck check = FocusedWindowCheck::required);

}  // namespace Orthova
