#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <memory>
#include <mutex>

namespace Platform {

// A lock held across awaits: one holder at a time, waiters served in the order they asked,
// each resumed on its own thread. The lock must outlive its holders and waiters.
class AsyncLock {
public:
    // Holds the lock until destroyed or moved from.
    class Guard {
    public:
        Guard() = default;
        Guard(Guard &&other) noexcept;
        Guard &operator=(Guard &&other) noexcept;
        ~Guard();

    private:
        friend class AsyncLock;
        explicit Guard(AsyncLock *lock) : m_lock(lock) {}

        AsyncLock *m_lock = nullptr;
    };

    AsyncLock() = default;
    AsyncLock(const AsyncLock &) = delete;
    AsyncLock &operator=(const AsyncLock &) = delete;

    // The lock, once every earlier waiter has had it. Throws CancellationError when token is
    // cancelled first; the waiter then leaves the queue.
    QCoro::Task<Guard> lock(CancellationToken token = {});
    bool isLocked() const;

private:
    struct Waiter;
    class Awaiter;

    // Hands the lock to the first waiter, or frees it.
    void unlock();

    mutable std::mutex m_mutex;
    bool m_locked = false;
    std::deque<std::shared_ptr<Waiter>> m_waiters;
};

}  // namespace Platform
