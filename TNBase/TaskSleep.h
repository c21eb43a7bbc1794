#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>

namespace TNBase {

// Suspends the calling task for a duration in seconds. The duration becomes whole
// nanoseconds (nanosecondsForSeconds); one that cannot be counted that way returns at once.
// Throws CancellationError when the token is cancelled before or during the wait.
QCoro::Task<void> sleepSeconds(double seconds, Platform::CancellationToken token = {});
// The same for whole milliseconds.
QCoro::Task<void> sleepMilliseconds(std::int64_t milliseconds, Platform::CancellationToken token = {});

// seconds x 1e9 truncated toward zero; nothing when that is not a finite count in
// (-1, 2^64). A product between -1 and 0 gives 0.
std::optional<std::uint64_t> nanosecondsForSeconds(double seconds);
// milliseconds x 1e6; nothing when negative or when the product does not fit 64 bits.
std::optional<std::uint64_t> nanosecondsForMilliseconds(std::int64_t milliseconds);

}  // namespace TNBase
