#include "Platform/Workspace/X11/impl/ProcessFacts.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace Platform {

std::optional<uint64_t> readStartTime(pid_t pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The command name may hold spaces and brackets: fields count from its last ')'.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // After the name come the state (field 3) ... starttime (field 22).
    bool ok = false;
    const uint64_t ticks = fields.size() > 19 ? fields[19].toULongLong(&ok) : 0;
    return ok ? std::optional(ticks) : std::nullopt;
}

namespace {
double secondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Only the one entry is kept; the rest of the environment is never read into our memory beyond this loop.
std::optional<QString> launchedDesktopFile(pid_t pid) {
    struct stat owner {};
    const QByteArray path = QStringLiteral("/proc/%1/environ").arg(pid).toLocal8Bit();
    if (::stat(path.constData(), &owner) != 0 || owner.st_uid != ::getuid())
        return std::nullopt;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = "GIO_LAUNCHED_DESKTOP_FILE=";
    for (const QByteArray &entry : file.readAll().split('\0')) {
        if (entry.startsWith(key)) {
            const QString desktopFile = QString::fromLocal8Bit(entry.mid(key.size()));
            return desktopFile.isEmpty() ? std::nullopt : std::optional(QFileInfo(desktopFile).fileName());
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<ProcessFacts> readProcessFacts(pid_t pid) {
    const std::optional<uint64_t> ticks = readStartTime(pid);
    if (!ticks)
        return std::nullopt;
    ProcessFacts facts;
    facts.startTime = *ticks;
    facts.age = secondsSinceBoot() - double(*ticks) / double(::sysconf(_SC_CLK_TCK));
    const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(pid));
    if (const QString target = exe.symLinkTarget(); !target.isEmpty())
        facts.executable = QFileInfo(target).fileName();
    facts.launchedDesktopFile = launchedDesktopFile(pid);
    return facts;
}

}  // namespace Platform
