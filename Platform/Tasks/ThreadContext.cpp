#include "Platform/Tasks/ThreadContext.h"

#include <QAbstractEventDispatcher>

#include <stdexcept>

namespace Platform {

QObject *currentThreadContext() {
    // The event dispatcher lives exactly as long as the thread can run queued calls.
    QObject *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        throw std::logic_error("A task awaited on a thread without a Qt event loop.");
    return dispatcher;
}

void resumeOn(QObject *context, std::coroutine_handle<> coroutine) {
    queueOn(context, [coroutine] { coroutine.resume(); });
}

}  // namespace Platform
