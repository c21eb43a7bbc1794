#include "TNBase/TaskSleep.h"

#include "Platform/Tasks/Sleep.h"

#include <chrono>
#include <limits>

using namespace Platform;

namespace TNBase {

namespace {
QCoro::Task<void> sleepNanoseconds(std::optional<std::uint64_t> nanoseconds, CancellationToken token) {
    if (!nanoseconds)
        co_return;
    // Beyond the signed range the wait is longer than any run; the longest wait serves.
    constexpr auto longest = std::uint64_t(std::numeric_limits<std::chrono::nanoseconds::rep>::max());
    const auto count = std::chrono::nanoseconds::rep(std::min(*nanoseconds, longest));
    co_await sleepFor(std::chrono::nanoseconds(count), std::move(token));
}
}  // namespace

std::optional<std::uint64_t> nanosecondsForSeconds(double seconds) {
    const double product = seconds * 1e9;
    constexpr double limit = 18446744073709551616.0;  // 2^64
    if (!(product > -1.0 && product < limit))
        return std::nullopt;
    return product <= 0.0 ? 0 : std::uint64_t(product);
}

std::optional<std::uint64_t> nanosecondsForMilliseconds(std::int64_t milliseconds) {
    constexpr std::uint64_t perMillisecond = 1'000'000;
    if (milliseconds < 0 || std::uint64_t(milliseconds) > std::numeric_limits<std::uint64_t>::max() / perMillisecond)
        return std::nullopt;
    return std::uint64_t(milliseconds) * perMillisecond;
}

QCoro::Task<void> sleepSeconds(double seconds, CancellationToken token) {
    return sleepNanoseconds(nanosecondsForSeconds(seconds), std::move(token));
}

QCoro::Task<void> sleepMilliseconds(std::int64_t milliseconds, CancellationToken token) {
    return sleepNanoseconds(nanosecondsForMilliseconds(milliseconds), std::move(token));
}

}  // namespace TNBase
