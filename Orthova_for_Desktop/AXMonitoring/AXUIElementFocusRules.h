#pragma once

// Per host application: which text field an element belongs to, and which element bounds the
// visible part of its text. Each read is a request to the host; a failed one counts as nothing.

#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

#include <optional>

namespace Orthova {

// Text that stays the same while the user stays in one text field of the application (a mail
// draft, a chat conversation, a document window) and changes when they move to another.
// Nothing without a bundle identifier (logged), and for a Slack text area without description.
std::optional<QString> textFieldIdentifier(const Platform::AXUIElement &element,
                                           const std::optional<QString> &bundleID);

// The element whose frame bounds the visible part of the element's text in that application.
std::optional<Platform::AXUIElement> visibleContainer(const Platform::AXUIElement &element,
                                                      const std::optional<QString> &bundleID);

}  // namespace Orthova
