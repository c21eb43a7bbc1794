#pragma once

#include "Orthova_for_Desktop/Seams/FocusedTextUpdate.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

namespace PasteDetection {

// The text of the focused element of the application, read by the application's strategy; a
// host that cannot be read its own way is read as a plain value, and missing attributes give
// empty text. Main actor.
Orthova::TextReading readFocusedText(const Platform::AXUIElement &element, const QString &bundleID);

}  // namespace PasteDetection
