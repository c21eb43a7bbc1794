#pragma once

#include <chrono>

namespace TNNetworking {

// Instants as seconds since 2001-01-01T00:00:00Z, the epoch of the cache's entry files.

inline constexpr std::chrono::sys_seconds referenceDate{std::chrono::seconds{978'307'200}};

double timeIntervalSinceReferenceDate(std::chrono::system_clock::time_point date);

}  // namespace TNNetworking
