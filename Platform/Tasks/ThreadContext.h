#pragma once

class QObject;

// An object that lives on the calling thread, to aim queued calls and timers at it.
// Throws std::logic_error when the thread has no Qt event loop to run them.
QObject *currentThreadContext();
