// What a window that went leaves resident goes back to the system, and nothing the process
// changed goes with it.
#include "Platform/Processes/FreedMemory.h"

#include <QFile>
#include <QTemporaryFile>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The resident kB of the mapping that starts at address.
long long freedMemoryResidentKB(const void *address) {
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray start = QByteArray::number(quintptr(address), 16) + '-';
    bool inside = false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (!line.isEmpty() && !line.split(' ').front().endsWith(':'))
            inside = line.startsWith(start);
        else if (inside && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

TEST(FreedMemory, DropsTheUnchangedPagesOfAFileAndKeepsThoseTheProcessWrote) {
    const qsizetype size = 4 * sysconf(_SC_PAGESIZE);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    QByteArray contents(size, 'a');
    contents[size - 1] = 'e';
    ASSERT_EQ(file.write(contents), size);
    ASSERT_TRUE(file.flush());
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    // Read-only data as a library maps it, and data relocated once and then made read-only.
    auto *data = static_cast<char *>(::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, descriptor, 0));
    auto *relocated =
        static_cast<char *>(::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0));
    ::close(descriptor);
    ASSERT_NE(data, MAP_FAILED);
    ASSERT_NE(relocated, MAP_FAILED);
    relocated[0] = 'z';
    ASSERT_EQ(::mprotect(relocated, size_t(size), PROT_READ), 0);
    long long sum = 0;
    for (qsizetype at = 0; at < size; at += 512)
        sum += data[at] + relocated[at];
    EXPECT_GT(sum, 0);
    ASSERT_GT(freedMemoryResidentKB(data), 0);

    Platform::releaseFreedMemory();
    QThreadPool::globalInstance()->waitForDone();

    EXPECT_EQ(freedMemoryResidentKB(data), 0);
    EXPECT_EQ(QByteArray(data, size), contents) << "mapped again from the file";
    EXPECT_EQ(relocated[0], 'z') << "a written page lives in the process only";
    EXPECT_EQ(relocated[size - 1], 'e');
    ::munmap(data, size_t(size));
    ::munmap(relocated, size_t(size));
}

}  // namespace
