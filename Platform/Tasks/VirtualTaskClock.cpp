#include "Platform/Tasks/VirtualTaskClock.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace Platform {

namespace {
using TimePoint = std::chrono::steady_clock::time_point;

// now + delay without running past the end of the clock; a negative delay counts as zero.
TimePoint later(TimePoint now, std::chrono::nanoseconds delay) {
    const auto step = std::max(std::chrono::duration_cast<TimePoint::duration>(delay), TimePoint::duration::zero());
    return step > TimePoint::max() - now ? TimePoint::max() : now + step;
}
}  // namespace

VirtualTaskClock::VirtualTaskClock()
    : now_(std::chrono::steady_clock::now()), wallNow_(std::chrono::system_clock::now()) {}

std::chrono::steady_clock::time_point VirtualTaskClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::chrono::system_clock::time_point VirtualTaskClock::wallNow() const {
    std::lock_guard lock(mutex_);
    return wallNow_;
}

void VirtualTaskClock::setWallNow(std::chrono::system_clock::time_point wallNow) {
    std::lock_guard lock(mutex_);
    wallNow_ = wallNow;
}

void VirtualTaskClock::blockFor(std::chrono::nanoseconds duration) {
    std::lock_guard lock(mutex_);
    moveTo(later(now_, duration));
}

void VirtualTaskClock::moveTo(TimePoint time) {
    if (time <= now_)
        return;
    wallNow_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(time - now_);
    now_ = time;
}

TimerId VirtualTaskClock::schedule(std::chrono::nanoseconds delay, QObject *context, std::function<void()> fire) {
    std::lock_guard lock(mutex_);
    const TimerId id = nextId_++;
    calls_.emplace(id, Call{later(now_, delay), context, std::move(fire)});
    return id;
}

void VirtualTaskClock::cancel(TimerId timer) {
    std::lock_guard lock(mutex_);
    calls_.erase(timer);
}

bool VirtualTaskClock::takeNextDue(TimePoint until, Call &due) {
    std::lock_guard lock(mutex_);
    // Ids grow with scheduling order, so the first of the earliest deadline wins a tie.
    const auto next = std::min_element(calls_.begin(), calls_.end(), [](const auto &a, const auto &b) {
        return a.second.deadline < b.second.deadline;
    });
    if (next == calls_.end() || next->second.deadline > until)
        return false;
    due = std::move(next->second);
    calls_.erase(next);
    moveTo(due.deadline);
    return true;
}

void VirtualTaskClock::advance(std::chrono::nanoseconds step) {
    const TimePoint target = later(now(), step);
    Call due;
    while (takeNextDue(target, due)) {
        QObject *context = due.context.data();
        if (!context)
            continue;
        if (context->thread() == QThread::currentThread()) {
            QMetaObject::invokeMethod(context, std::move(due.fire), Qt::QueuedConnection);
            QCoreApplication::sendPostedEvents();
        } else {
            QMetaObject::invokeMethod(context, std::move(due.fire), Qt::BlockingQueuedConnection);
        }
    }
    std::lock_guard lock(mutex_);
    moveTo(target);
}

}  // namespace Platform
