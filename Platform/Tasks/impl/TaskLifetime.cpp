#include "Platform/Tasks/impl/TaskLifetime.h"

#include <mutex>
#include <vector>

namespace Platform::detail {

namespace {
struct Lifetime {
    std::mutex mutex;
    CancellationSource source;
    // Sleepers woken by the end and not resumed yet.
    std::vector<std::coroutine_handle<>> woken;
};

Lifetime &lifetime() {
    static Lifetime instance;
    return instance;
}
}  // namespace

CancellationToken TaskLifetime::token() {
    Lifetime &current = lifetime();
    const std::lock_guard lock(current.mutex);
    return current.source.token();
}

void TaskLifetime::end() {
    Lifetime &current = lifetime();
    CancellationSource ending;
    {
        const std::lock_guard lock(current.mutex);
        ending = current.source;
    }
    // Outside the lock: the callbacks wake sleepers, which takes it.
    ending.cancel();
}

void TaskLifetime::wake(std::coroutine_handle<> sleeper) {
    Lifetime &current = lifetime();
    const std::lock_guard lock(current.mutex);
    current.woken.push_back(sleeper);
}

void TaskLifetime::resumeWoken() {
    Lifetime &current = lifetime();
    std::vector<std::coroutine_handle<>> woken;
    {
        const std::lock_guard lock(current.mutex);
        woken.swap(current.woken);
    }
    for (const std::coroutine_handle<> sleeper : woken)
        sleeper.resume();
}

void TaskLifetime::renew() {
    Lifetime &current = lifetime();
    const std::lock_guard lock(current.mutex);
    current.source = CancellationSource();
}

}  // namespace Platform::detail
