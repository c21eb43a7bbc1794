#pragma once

#include <cstdint>

namespace Orthova {

// How a set-up card and its step marker are drawn.
enum class LaunchSetupStepState : std::uint8_t {
    completed = 0,
    active = 1,
    future = 2,
};

}  // namespace Orthova
