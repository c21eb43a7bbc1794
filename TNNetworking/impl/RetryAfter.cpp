#include "TNNetworking/impl/RetryAfter.h"

#include "TNBase/TaskSleep.h"

#include <charconv>

using namespace Platform;

namespace TNNetworking {

double retryAfterSeconds(const std::optional<QString> &retryAfter) {
    constexpr double fallback = 1;
    if (!retryAfter)
        return fallback;
    const QByteArray text = retryAfter->toUtf8();
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || text.isEmpty())
        return fallback;
    if (!(seconds >= 0) || !TNBase::nanosecondsForSeconds(seconds))
        return fallback;
    return seconds;
}

}  // namespace TNNetworking
