#pragma once

#include "Platform/Accessibility/AXTextMarker.h"

#include <cstdint>
#include <optional>

namespace Platform {

// How the simulated desktop packs its text markers: the web area they belong to and a
// character index in its flattened text.
struct SimulatedMarkerPosition {
    uint64_t webArea = 0;
    int64_t index = 0;
};

AXTextMarker encodeSimulatedMarker(SimulatedMarkerPosition position);
std::optional<SimulatedMarkerPosition> decodeSimulatedMarker(const AXTextMarker &marker);

}  // namespace Platform
