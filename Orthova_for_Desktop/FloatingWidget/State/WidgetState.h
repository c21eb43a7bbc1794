#pragma once

#include "Platform/Published/Published.h"

#include <cstdint>

namespace Orthova {

// The floating widget's logical state, shared by its pieces and the proposal card. Main actor.
class WidgetState {
public:
    // The one instance, made on first use and kept.
    static WidgetState &shared();

    // The snap target the widget is at or being dragged towards. A card beside the widget
    // opens above it at 2 and 3 and aligns to its right edge at 1 and 3.
    Platform::Published<std::int64_t> snapTargetIndex{3};
};

}  // namespace Orthova
