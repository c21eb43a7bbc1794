#include "Platform/Tasks/AsyncLock.h"

#include "Platform/Tasks/ThreadContext.h"

#include <QPointer>

#include <algorithm>
#include <coroutine>
#include <utility>

namespace Platform {

struct AsyncLock::Waiter {
    std::coroutine_handle<> handle;
    QPointer<QObject> context;
    // Set once, under the lock's mutex: the lock was handed over, or the wait was cancelled.
    bool granted = false;
    bool done = false;
};

class AsyncLock::Awaiter {
public:
    Awaiter(AsyncLock &lock, std::shared_ptr<Waiter> waiter, CancellationToken token)
        : m_lock(lock), m_waiter(std::move(waiter)), m_token(std::move(token)) {}

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> handle) {
        {
            std::lock_guard guard(m_lock.m_mutex);
            if (!m_lock.m_locked && m_lock.m_waiters.empty()) {
                m_lock.m_locked = true;
                m_waiter->granted = m_waiter->done = true;
                return false;
            }
            m_waiter->handle = handle;
            m_lock.m_waiters.push_back(m_waiter);
        }
        // Outside the mutex: an already cancelled token runs the callback at once.
        m_registration = m_token.onCancel([&lock = m_lock, waiter = m_waiter] {
            {
                std::lock_guard guard(lock.m_mutex);
                if (waiter->done)
                    return;
                waiter->done = true;
                std::erase(lock.m_waiters, waiter);
            }
            if (waiter->context)
                resumeOn(waiter->context, waiter->handle);
        });
        return true;
    }

    void await_resume() { m_registration = {}; }

private:
    AsyncLock &m_lock;
    std::shared_ptr<Waiter> m_waiter;
    CancellationToken m_token;
    CancellationRegistration m_registration;
};

AsyncLock::Guard::Guard(Guard &&other) noexcept : m_lock(std::exchange(other.m_lock, nullptr)) {}

AsyncLock::Guard &AsyncLock::Guard::operator=(Guard &&other) noexcept {
    if (this != &other) {
        if (m_lock)
            m_lock->unlock();
        m_lock = std::exchange(other.m_lock, nullptr);
    }
    return *this;
}

AsyncLock::Guard::~Guard() {
    if (m_lock)
        m_lock->unlock();
}

QCoro::Task<AsyncLock::Guard> AsyncLock::lock(CancellationToken token) {
    token.throwIfCancelled();
    auto waiter = std::make_shared<Waiter>();
    waiter->context = currentThreadContext();
    co_await Awaiter(*this, waiter, token);
    if (!waiter->granted)
        throw CancellationError();
    co_return Guard(this);
}

bool AsyncLock::isLocked() const {
    std::lock_guard guard(m_mutex);
    return m_locked;
}

void AsyncLock::unlock() {
    std::shared_ptr<Waiter> next;
    {
        std::lock_guard guard(m_mutex);
        if (m_waiters.empty()) {
            m_locked = false;
            return;
        }
        next = m_waiters.front();
        m_waiters.pop_front();
        next->granted = next->done = true;
    }
    if (next->context)
        resumeOn(next->context, next->handle);
}

}  // namespace Platform
