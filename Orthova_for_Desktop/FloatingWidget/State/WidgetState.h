#pragma once

#include "Platform/Published/Published.h"
#include "Platform/Services/ServiceSlot.h"

#include <cstdint>
#include <memory>

namespace Orthova {

// The floating widget's logical state, shared by its pieces and the proposal card. Main actor.
class WidgetState : public Platform::SharedService<WidgetState> {
public:
    // A fresh state: the program installs none; tests may install their own.
    static std::shared_ptr<WidgetState> makeStandIn();

    // The snap target the widget is at or being dragged towards. A card beside the widget
    // opens above it at 2 and 3 and aligns to its right edge at 1 and 3.
    Platform::Published<std::int64_t> snapTargetIndex{3};
};

}  // namespace Orthova
