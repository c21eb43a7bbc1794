#include "Platform/Tasks/MainActor.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/impl/TaskLifetime.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <utility>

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
    // The end of the tasks lets go of the work, and so of its captures, at once: at the end of the
    // program no event loop delivers the queued call again, and the application would destroy it
    // only after itself, when what the captures hold can no longer be taken down.
    struct Queued {
        std::function<QCoro::Task<void>()> work;
        CancellationRegistration atEnd;
    };
    const auto queued = std::make_shared<Queued>();
    queued->work = std::move(work);
    queued->atEnd = detail::TaskLifetime::token().onCancel([weak = std::weak_ptr(queued)] {
        if (const std::shared_ptr<Queued> ended = weak.lock())
            ended->work = nullptr;
    });
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [queued] {
            if (queued->work)
                runDetached(std::exchange(queued->work, nullptr));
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
