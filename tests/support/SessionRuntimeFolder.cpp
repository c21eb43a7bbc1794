#include "support/SessionRuntimeFolder.h"

#include "support/WaitFor.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>
#include <csignal>

#include <vector>

namespace TestSupport {

namespace {

// Whether the process runs with `variable` ("NAME=value") in its environment; an ended process,
// even one nobody reaped yet, has none.
bool runsWith(pid_t pid, const QByteArray &variable) {
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    return environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(variable);
}

std::vector<pid_t> processesWith(const QByteArray &variable) {
    std::vector<pid_t> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const pid_t pid = entry.toInt(&isProcess);
        if (isProcess && pid != getpid() && runsWith(pid, variable))
            found.push_back(pid);
    }
    return found;
}

// Whether the processes ended within the time.
bool waitForEnd(const std::vector<pid_t> &processes, const QByteArray &variable, int timeoutMs) {
    return waitFor(
        [&] {
            for (const pid_t pid : processes)
                if (runsWith(pid, variable))
                    return false;
            return true;
        },
        timeoutMs);
}

// Those that still run: a number that ended may name another process by now.
void signalThoseLeft(const std::vector<pid_t> &processes, const QByteArray &variable, int signal) {
    for (const pid_t pid : processes)
        if (runsWith(pid, variable))
            kill(pid, signal);
}

// Detaches what is mounted in the folder, deepest first: a file system whose program was ended
// stays mounted, answering nothing.
void detachMountsIn(const QString &folder) {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return;
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    QList<QByteArray> points;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4].startsWith(prefix))
            points.prepend(fields[4]);
    }
    for (const QByteArray &point : points)
        umount2(point.constData(), MNT_DETACH);
}

}  // namespace

SessionRuntimeFolder::SessionRuntimeFolder() = default;

SessionRuntimeFolder::~SessionRuntimeFolder() {
    if (!m_folder.isValid())
        return;
    const QByteArray variable = "XDG_RUNTIME_DIR=" + QFile::encodeName(m_folder.path());
    const std::vector<pid_t> left = processesWith(variable);
    // What the bus started leaves once the bus has gone; the document portal unmounts first.
    if (!waitForEnd(left, variable, 5000)) {
        signalThoseLeft(left, variable, SIGTERM);
        if (!waitForEnd(left, variable, 3000))
            signalThoseLeft(left, variable, SIGKILL);
        waitForEnd(left, variable, 3000);
        detachMountsIn(m_folder.path());
    }
    m_folder.remove();
}

}  // namespace TestSupport
