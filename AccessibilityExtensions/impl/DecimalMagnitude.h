#pragma once

#include <QString>

#include <cstdint>

namespace AccessibilityExtensions {

// The absolute value in decimal, also of the lowest 64-bit integer (whose magnitude no
// signed 64-bit integer holds).
QString decimalMagnitude(int64_t number);

}  // namespace AccessibilityExtensions
