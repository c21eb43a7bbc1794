#pragma once

#include <QLatin1StringView>

namespace AccessibilityExtensions {

// Attribute names read by several parsers at once through attributeValues().
struct AXAttributes {
    AXAttributes() = delete;
    static constexpr QLatin1StringView domClassList{"AXDOMClassList"};
    static constexpr QLatin1StringView blockQuoteLevel{"AXBlockQuoteLevel"};
    static constexpr QLatin1StringView domIdentifier{"AXDOMIdentifier"};
};

}  // namespace AccessibilityExtensions
