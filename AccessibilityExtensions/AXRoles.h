#pragma once

#include <QLatin1StringView>

namespace AccessibilityExtensions {

// The role names the system compares element roles with; comparisons are exact and
// case-sensitive.
struct AXRoles {
    AXRoles() = delete;
    static constexpr QLatin1StringView application{"AXApplication"};
    static constexpr QLatin1StringView window{"AXWindow"};
    static constexpr QLatin1StringView staticText{"AXStaticText"};
    static constexpr QLatin1StringView textArea{"AXTextArea"};
    static constexpr QLatin1StringView webArea{"AXWebArea"};
    static constexpr QLatin1StringView scrollArea{"AXScrollArea"};
    static constexpr QLatin1StringView layoutArea{"AXLayoutArea"};
    static constexpr QLatin1StringView layoutItem{"AXLayoutItem"};
    static constexpr QLatin1StringView splitGroup{"AXSplitGroup"};
    static constexpr QLatin1StringView textField{"AXTextField"};
    static constexpr QLatin1StringView secureTextField{"AXSecureTextField"};
    static constexpr QLatin1StringView searchField{"AXSearchField"};
    static constexpr QLatin1StringView group{"AXGroup"};
    static constexpr QLatin1StringView table{"AXTable"};
    static constexpr QLatin1StringView cell{"AXCell"};
    static constexpr QLatin1StringView row{"AXRow"};
    static constexpr QLatin1StringView column{"AXColumn"};
    static constexpr QLatin1StringView list{"AXList"};
    static constexpr QLatin1StringView link{"AXLink"};
    static constexpr QLatin1StringView heading{"AXHeading"};
    static constexpr QLatin1StringView image{"AXImage"};
    static constexpr QLatin1StringView sheet{"AXSheet"};
    static constexpr QLatin1StringView popover{"AXPopover"};
    static constexpr QLatin1StringView splitter{"AXSplitter"};
    static constexpr QLatin1StringView page{"AXPage"};
    static constexpr QLatin1StringView toolbar{"AXToolbar"};
    static constexpr QLatin1StringView button{"AXButton"};
};

}  // namespace AccessibilityExtensions
