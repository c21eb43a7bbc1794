#include "Platform/Processes/FreedMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>

#include <malloc.h>
#include <sys/mman.h>

namespace Platform {

namespace {
// Drops from the process the pages of the files it cannot write and never wrote to: its
// libraries' code and read-only data, which the file cache keeps. The next use maps a page
// again, so what the program still runs comes back and what only a closed window ran stays out.
void dropUnchangedFilePages() {
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    quintptr start = 0, end = 0;
    bool candidate = false;
    const auto drop = [&] {
        if (candidate && end > start)
            ::madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
        candidate = false;
    };
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            drop();
            const QList<QByteArray> range = fields[0].split('-');
            start = quintptr(range[0].toULongLong(nullptr, 16));
            end = quintptr(range[1].toULongLong(nullptr, 16));
            // perms offset dev inode path: a file (an inode; no device's memory), not writable.
            candidate = fields.size() >= 6 && fields[1].size() == 4 && fields[1][1] != 'w' && fields[4] != "0" &&
                        fields[5].startsWith('/') && !fields[5].startsWith("/dev/");
        } else if (fields.size() >= 2 && fields[0] == "Anonymous:" && fields[1] != "0") {
            // A page written once (relocated data) exists only in the process: it stays.
            candidate = false;
        }
    }
    drop();
}
}  // namespace

void releaseFreedMemory() {
    // Both take a while over a large process (the web engine's mappings): off the main thread.
    QThreadPool::globalInstance()->start([] {
        malloc_trim(0);
        dropUnchangedFilePages();
    });
}

void releaseFreedMemoryWhenDestroyed(QObject &object) {
    QObject::connect(
        &object, &QObject::destroyed, QCoreApplication::instance(), [] { releaseFreedMemory(); }, Qt::QueuedConnection);
}

}  // namespace Platform
