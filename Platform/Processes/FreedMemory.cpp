#include "Platform/Processes/FreedMemory.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <malloc.h>

namespace Platform {

void releaseFreedMemory() {
    // The trim walks every arena, a while over a large process (the web engine's): off the main
    // thread.
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
}

void releaseFreedMemoryWhenDestroyed(QObject &object) {
    QObject::connect(&object, &QObject::destroyed, QCoreApplication::instance(),
                     [] { queueOn(QCoreApplication::instance(), [] { releaseFreedMemory(); }); });
}

}  // namespace Platform
