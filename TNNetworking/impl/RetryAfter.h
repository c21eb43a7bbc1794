#pragma once

#include <QString>

#include <optional>

namespace TNNetworking {

// The wait before retrying a rate-limited request: the "retry-after" value when its whole
// text is a number of seconds that a sleep can count (finite, not negative, below 2^64
// nanoseconds), otherwise 1 second. An HTTP date also gives 1 second.
double retryAfterSeconds(const std::optional<QString> &retryAfter);

}  // namespace TNNetworking
