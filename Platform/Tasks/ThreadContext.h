#pragma once

#include <QObject>

#include <coroutine>
#include <utility>

namespace Platform {

// An object that lives on the calling thread, to aim queued calls and timers at it.
// Throws std::logic_error when the thread has no Qt event loop to run them.
QObject *currentThreadContext();

// Resumes a suspended coroutine on context's thread through its event loop, never inline:
// the caller may be on another thread, or inside a call the coroutine must not run in (a
// cancellation callback, the script engine). A coroutine frame is only touched on its own
// thread, as QCoro tasks are not safe to await across threads.
void resumeOn(QObject *context, std::coroutine_handle<> coroutine);

// Runs work on context's thread at a later turn of its event loop, never inline (also when
// called on that thread); nothing runs once context is destroyed. Thread-safe.
template <typename Work>
void queueOn(QObject *context, Work &&work) {
    QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}

}  // namespace Platform
