#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace Platform {

// The main thread is the main actor: UI state and controllers live there.

// True on the main thread.
bool isOnMainActor();

// Queues work to start on the main thread's event loop (never inline, also when called on
// the main thread) and lets the task run on its own. An exception that escapes the task is
// logged as a warning.
void startOnMainActor(std::function<QCoro::Task<void>()> work);

}  // namespace Platform
