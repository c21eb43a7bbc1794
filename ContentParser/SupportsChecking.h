#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

#include <optional>

namespace ContentParser {

// Whether the focused element is a text field worth checking in the frontmost application:
// its role and subrole, its place in the window (toolbars, sheets and popovers are refused)
// and the rules of Mail, Messages, WhatsApp, classic Teams and Word. Asks the host; keeps nothing.
bool supportsChecking(const std::optional<Platform::AXUIElement> &element,
                      const std::optional<QString> &bundleIdentifier);

}  // namespace ContentParser
