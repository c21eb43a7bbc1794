#include "Platform/Tasks/MainActor.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/impl/TaskLifetime.h"

#include <QCoreApplication>
#include <QThread>

namespace Platform {

namespace {
// Keeps work (and so the captures its coroutine refers to) alive until the task ends.
QCoro::Task<void> runDetached(std::function<QCoro::Task<void>()> work) {
    try {
        co_await work();
    } catch (const CancellationError &) {
    } catch (const std::exception &error) {
        platformLogger(u"MainActor").error("A task on the main actor ended with an error: %{public}s", error);
    } catch (...) {
        platformLogger(u"MainActor").error("A task on the main actor ended with an unknown error.");
    }
}
}  // namespace

bool isOnMainActor() {
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void startOnMainActor(std::function<QCoro::Task<void>()> work) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [work = std::move(work), lifetime = detail::TaskLifetime::token()] {
            if (!lifetime.isCancelled())
                runDetached(work);
        },
        Qt::QueuedConnection);
}

void startNowOnMainActor(std::function<QCoro::Task<void>()> work) { runDetached(std::move(work)); }

void endDetachedTasks() {
    detail::TaskLifetime::end();
    // Nothing else of the event loop runs: its timers and queued calls belong to a program (or a
    // case) that has ended.
    detail::TaskLifetime::resumeWoken();
    detail::TaskLifetime::renew();
}

}  // namespace Platform
