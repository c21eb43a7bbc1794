#pragma once

#include "Platform/Accessibility/AXError.h"

#include <QString>

namespace AccessibilityExtensions {

// The name that stands for an accessibility error code in logs and in AXFail: "Success",
// "NoValue", ...; a code without a name reads "AXError:valueAsString -> " and the code.
QString valueAsString(Platform::AXError error);

}  // namespace AccessibilityExtensions
