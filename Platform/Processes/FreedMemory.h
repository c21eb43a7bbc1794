#pragma once

class QObject;

namespace Platform {

// Gives the system back, on a worker thread, the blocks the allocator holds free once a window
// that went has freed them.
void releaseFreedMemory();
// The same once the object is gone and what its destruction posted has run.
void releaseFreedMemoryWhenDestroyed(QObject &object);

}  // namespace Platform
