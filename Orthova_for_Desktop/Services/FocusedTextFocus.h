#pragma once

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

    friend bool operator==(const FocusedTextFocus &, const FocusedTextFocus &) = default;
};

}  // namespace Orthova
