#include "Platform/Tasks/impl/HopResume.h"

#include "Platform/Tasks/impl/TaskLifetime.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace Platform::detail {

HopResume::HopResume(QObject *caller, std::coroutine_handle<> awaiting) : caller_(caller), awaiting_(awaiting) {}

std::shared_ptr<HopResume> HopResume::start(QObject *caller, std::coroutine_handle<> awaiting) {
    const std::shared_ptr<HopResume> resume(new HopResume(caller, awaiting));
    // Only the main actor's tasks end so (isOnMainActor's test: its header includes this one);
    // other threads' end with their actor.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        resume->watchEnd(TaskLifetime::token());
    return resume;
}

void HopResume::watchEnd(const CancellationToken &lifetime) {
    // Outside the lock: an ended lifetime runs the callback at once, and the callback takes it.
    CancellationRegistration registration = lifetime.onCancel([weak = weak_from_this()] {
        if (const std::shared_ptr<HopResume> resume = weak.lock())
            resume->endReached();
    });
    CancellationRegistration previous;
    {
        const std::lock_guard lock(mutex_);
        previous = std::exchange(atEnd_, std::move(registration));
    }
}

void HopResume::endReached() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
        if (!answered_ || resumed_)
            return;
        resumed_ = true;
    }
    TaskLifetime::wake(awaiting_);
}

void HopResume::answer() {
    bool endedBefore = false;
    {
        const std::lock_guard lock(mutex_);
        answered_ = true;
        endedBefore = ended_;
    }
    if (caller_)
        QMetaObject::invokeMethod(
            caller_.data(), [resume = shared_from_this()] { resume->resumeFromLoop(); }, Qt::QueuedConnection);
    // The end has passed: the next one takes the coroutine down, should its loop not run again.
    if (endedBefore)
        watchEnd(TaskLifetime::token());
}

void HopResume::resumeFromLoop() {
    {
        const std::lock_guard lock(mutex_);
        if (resumed_)
            return;
        resumed_ = true;
    }
    awaiting_.resume();
}

bool HopResume::ended() const {
    const std::lock_guard lock(mutex_);
    return ended_;
}

}  // namespace Platform::detail
