#pragma once

#include "Platform/Accessibility/AXError.h"

#include <QString>

namespace Platform {

// The answer code of a failed AT-SPI request, from the D-Bus error libatspi reports (it keeps
// only the message): no reply in time gives cannotComplete; a name without owner, an unknown
// object or a defunct one invalidUIElement; an interface the object lacks attributeUnsupported;
// anything else failure.
AXError axErrorForAtSpiMessage(const QString &message);

}  // namespace Platform
