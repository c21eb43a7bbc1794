#include "AccessibilityExtensions/impl/DecimalMagnitude.h"

namespace AccessibilityExtensions {

QString decimalMagnitude(int64_t number) {
    const uint64_t magnitude = number < 0 ? uint64_t(0) - uint64_t(number) : uint64_t(number);
    return QString::number(magnitude);
}

}  // namespace AccessibilityExtensions
