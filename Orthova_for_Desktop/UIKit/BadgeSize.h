#pragma once

namespace Orthova {

// Font and padding of a Badge.
enum class BadgeSize {
    mini,
    small,
    regular
};

}  // namespace Orthova
