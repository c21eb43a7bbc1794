#include "Orthova_for_Desktop/Utilities/TaskScheduler.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <cmath>

namespace Orthova {

using namespace Platform;

std::chrono::nanoseconds scheduledDelay(double seconds) {
    using std::chrono::nanoseconds;
    // Written so that NaN fails the first test.
    if (!(seconds > 0))
        return nanoseconds::zero();
    const double count = std::floor(seconds * 1e9);
    // 2^63 is exactly representable as a double; the maximum count is not.
    if (count >= std::ldexp(1.0, 63))
        return nanoseconds::max();
    return nanoseconds(nanoseconds::rep(count));
}

void TaskScheduler::runAfterDelay(double seconds, std::function<void()> action) {
    cancel();
    const CancellationSource source;
    m_task = source;
    startOnMainActor(
        [delay = scheduledDelay(seconds), token = source.token(), action = std::move(action)]() -> QCoro::Task<void> {
            try {
                co_await sleepFor(delay, token);
            } catch (const std::exception &error) {
                appLogger(u"TaskScheduler").debug("Task was cancelled or encountered an error: %{public}@", error);
                co_return;
            }
            if (token.isCancelled())
                co_return;
            action();
        });
}

void TaskScheduler::cancel() {
    if (m_task)
        m_task->cancel();
}

}  // namespace Orthova
