#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <optional>

namespace Orthova {

// The element's frame as the overlay measures it: in accessibility space. Nothing when the
// element has no readable frame.
std::optional<CSM::CSMRect> overlayFrame(const Platform::AXUIElement &element);

}  // namespace Orthova
