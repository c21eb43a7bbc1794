#include "Platform/Tasks/MainActor.h"

#include "Platform/Logging/PlatformLog.h"

#include <QCoreApplication>
#include <QThread>

namespace Platform {

namespace {
// Keeps work (and so the captures its coroutine refers to) alive until the task ends.
QCoro::Task<void> runDetached(std::function<QCoro::Task<void>()> work) {
    try {
        co_await work();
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
        QCoreApplication::instance(), [work = std::move(work)] { runDetached(work); }, Qt::QueuedConnection);
}

}  // namespace Platform
