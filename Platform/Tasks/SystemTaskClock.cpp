#include "Platform/Tasks/SystemTaskClock.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Platform {

namespace {
// A QTimer takes whole milliseconds in an int; round up so a wait never ends early.
int timerInterval(std::chrono::nanoseconds delay) {
    if (delay <= std::chrono::nanoseconds::zero())
        return 0;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(delay).count();
    return int(std::min<std::chrono::milliseconds::rep>(milliseconds, std::numeric_limits<int>::max()));
}

// One precise QTimer, a child of the context, restarted for each wait: no call is allocated.
class QtTaskTimer final : public TaskTimer {
public:
    QtTaskTimer(QObject *context, std::function<void()> fire) : m_timer(new QTimer(context)) {
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(fire));
    }
    // Its owner may let it go from within its own call: the QTimer goes once that returned.
    ~QtTaskTimer() override {
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
        }
    }

    void start(std::chrono::nanoseconds delay) override {
        if (!m_timer)
            return;
        m_timer->setSingleShot(true);
        m_timer->start(timerInterval(delay));
    }
    void startRepeating(std::chrono::nanoseconds period) override {
        if (!m_timer)
            return;
        m_timer->setSingleShot(false);
        const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(period).count();
        m_timer->start(
            int(std::clamp<std::chrono::milliseconds::rep>(milliseconds, 1, std::numeric_limits<int>::max())));
    }
    void stop() override {
        if (m_timer)
            m_timer->stop();
    }
    bool isRepeating() const override { return m_timer && m_timer->isActive() && !m_timer->isSingleShot(); }

private:
    QPointer<QTimer> m_timer;
};

struct PendingCall {
    std::function<void()> fire;
    QThread *thread = nullptr;
    std::atomic<bool> settled{false};  // fired or cancelled
    QPointer<QTimer> timer;            // used on the context's thread only
};
}  // namespace

struct SystemTaskClock::Registry {
    std::mutex mutex;
    TimerId nextId = 1;
    std::unordered_map<TimerId, std::shared_ptr<PendingCall>> calls;

    std::shared_ptr<PendingCall> take(TimerId id) {
        std::lock_guard lock(mutex);
        const auto found = calls.find(id);
        if (found == calls.end())
            return nullptr;
        auto call = found->second;
        calls.erase(found);
        return call;
    }
};

SystemTaskClock::SystemTaskClock() : registry_(std::make_shared<Registry>()) {}

SystemTaskClock::~SystemTaskClock() = default;

std::chrono::steady_clock::time_point SystemTaskClock::now() const { return std::chrono::steady_clock::now(); }

void SystemTaskClock::blockFor(std::chrono::nanoseconds duration) {
    if (duration > std::chrono::nanoseconds::zero())
        std::this_thread::sleep_for(duration);
}

std::chrono::system_clock::time_point SystemTaskClock::wallNow() const { return std::chrono::system_clock::now(); }

TimerId SystemTaskClock::schedule(std::chrono::nanoseconds delay, QObject *context, std::function<void()> fire) {
    auto call = std::make_shared<PendingCall>();
    call->fire = std::move(fire);
    call->thread = context->thread();
    TimerId id;
    {
        std::lock_guard lock(registry_->mutex);
        id = registry_->nextId++;
        registry_->calls.emplace(id, call);
    }
    const int interval = timerInterval(delay);
    // The timer is a child of the context, so it goes away with it.
    auto start = [registry = registry_, call, id, interval, context] {
        if (call->settled)
            return;
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QObject::destroyed, [registry, id] { registry->take(id); });
        QObject::connect(timer, &QTimer::timeout, timer, [timer, call] {
            timer->deleteLater();
            if (!call->settled.exchange(true))
                std::exchange(call->fire, {})();
        });
        call->timer = timer;
        timer->start(interval);
    };
    if (QThread::currentThread() == call->thread)
        start();
    else
        QMetaObject::invokeMethod(context, std::move(start), Qt::QueuedConnection);
    return id;
}

void SystemTaskClock::cancel(TimerId timer) {
    const auto call = registry_->take(timer);
    if (!call || call->settled.exchange(true))
        return;
    // From another thread the timer cannot be touched; it fires later and does nothing.
    if (QThread::currentThread() == call->thread) {
        delete call->timer.data();
        call->fire = nullptr;
    }
}

std::unique_ptr<TaskTimer> SystemTaskClock::makeTimer(QObject *context, std::function<void()> fire) {
    return std::make_unique<QtTaskTimer>(context, std::move(fire));
}

// Real time is the clock's default: it stands for no back end, and tests install their own.
std::shared_ptr<TaskClock> TaskClock::makeStandIn() { return std::make_shared<SystemTaskClock>(); }

}  // namespace Platform
