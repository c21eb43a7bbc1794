#pragma once

class QObject;

namespace Platform {

// Gives the system back what a window that went leaves resident, on a worker thread: the
// blocks the allocator holds free, and the pages of library code and read-only data that the
// process mapped and never changed (the file cache keeps them; a later use maps them again).
void releaseFreedMemory();
// The same once the object is gone and what its destruction posted has run.
void releaseFreedMemoryWhenDestroyed(QObject &object);

}  // namespace Platform
