#pragma once

namespace Orthova {

// Font, padding and corner radius of a kit button.
enum class ButtonSize {
    standard,
    small
};

}  // namespace Orthova
