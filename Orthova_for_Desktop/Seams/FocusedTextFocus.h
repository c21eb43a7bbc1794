#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

#include <optional>

namespace Orthova {

// The focused element as the paste detection follows it.
struct FocusedTextFocus {
    std::optional<QString> id;
    std::optional<Platform::AXUIElement> element;
    QString bundleID;
    // False for the applications that are never enabled.
    bool isSupported = false;

    // The accessibility monitor's focus as the paste detection follows it: nothing without a
    // focus, and unsupported in the applications that are never enabled.
    static std::optional<FocusedTextFocus> from(const std::optional<AXMonitor::Focus> &focus);

    friend bool operator==(const FocusedTextFocus &, const FocusedTextFocus &) = default;
};

}  // namespace Orthova
