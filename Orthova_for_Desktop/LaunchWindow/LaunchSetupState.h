#pragma once

#include <cstdint>

namespace Orthova {

// How far the user's set-up has come, as the welcome window shows it.
enum class LaunchSetupState : std::uint8_t {
    // Trusted for accessibility, but no enabled application is installed.
    appSelectionPending = 0,
    // Not trusted for accessibility, whatever the enabled applications.
    axPermissionsPending = 1,
    // Trusted, and at least one enabled application is installed.
    complete = 2,
};

}  // namespace Orthova
