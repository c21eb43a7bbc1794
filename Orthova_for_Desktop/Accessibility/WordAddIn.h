#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <optional>

namespace Orthova {

// Whether the product's Word add-in sidebar is open in the focused element's window; the
// focus model asks this for Word only. Answered by WordHelper::isAddInActive.
bool isWordAddInActive(const std::optional<Platform::AXUIElement> &focusElement);

}  // namespace Orthova
