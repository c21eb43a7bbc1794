#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Orthova {

// The floating widget's logical state, shared by its pieces and the proposal card. Plain
// holders: every assignment publishes; the writers skip equal values. Main actor.
class WidgetState : public Platform::SharedService<WidgetState> {
public:
    // A fresh state: the program installs none; tests may install their own.
    static std::shared_ptr<WidgetState> makeStandIn();

    // The bundle identifier of the focused application; empty without a focus.
    Platform::Published<QString> focusedAppBundleID{QString(), Platform::Publication::everyAssignment};
    // Whether the widget may offer sentence paraphrasing for the focused field now.
    Platform::Published<bool> isParaphrasingAvailable{false, Platform::Publication::everyAssignment};
    // The user drags the widget window; clicks do nothing meanwhile.
    Platform::Published<bool> isDraggingWidgetWindow{false, Platform::Publication::everyAssignment};
    // The snap targets are shown.
    Platform::Published<bool> showSnappingPoints{false, Platform::Publication::everyAssignment};
    // Whether the window's next move to the snap frame is animated (only drops are).
    Platform::Published<bool> animateSnapping{true, Platform::Publication::everyAssignment};
    // The snap target the widget is at or being dragged towards. A card beside the widget
    // opens above it at 2 and 3 and aligns to its right edge at 1 and 3.
    Platform::Published<std::int64_t> snapTargetIndex{3, Platform::Publication::everyAssignment};
    // Draws the snapping window's bounds, for developers.
    Platform::Published<bool> showDebugBounds{false, Platform::Publication::everyAssignment};
};

// Writes value unless the published value already equals it.
template <typename T>
void setIfDifferent(Platform::Published<T> &published, const T &value) {
    if (!(published.value() == value))
        published.set(value);
}

}  // namespace Orthova
