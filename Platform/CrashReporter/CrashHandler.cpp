#include "Platform/CrashReporter/CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <ctime>

#include <array>
#include <cstdlib>

namespace Platform {

namespace {
constexpr std::array handledSignals{SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};
constexpr const char *reportSuffix = ".crash";

// Filled before the handlers are installed; the handler only reads it.
char reportPrefix[4096] = {};

// Appends the decimal digits of value to out; async-signal-safe.
char *appendNumber(char *out, unsigned long long value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

char *appendText(char *out, const char *text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

void writeAll(int file, const char *data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(file, data, length);
        if (written <= 0)
            return;
        data += written;
        length -= std::size_t(written);
    }
}

// Only async-signal-safe calls from here on.
void handleCrash(int signal) {
    const unsigned long long now = (unsigned long long)std::time(nullptr);
    char path[sizeof reportPrefix + 64];
    char *end = appendText(path, reportPrefix);
    end = appendNumber(end, now);
    *end++ = '-';
    end = appendNumber(end, (unsigned long long)getpid());
    end = appendText(end, reportSuffix);
    *end = '\0';
    const int file = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file >= 0) {
        char header[96];
        char *line = appendText(header, "signal ");
        line = appendNumber(line, (unsigned long long)signal);
        line = appendText(line, "\ntime ");
        line = appendNumber(line, now);
        *line++ = '\n';
        writeAll(file, header, std::size_t(line - header));
        void *frames[64];
        const int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, file);
        ::close(file);
    }
    // The handler was installed with SA_RESETHAND: the default action ends the process.
    ::raise(signal);
}
}  // namespace

QString defaultPendingCrashFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orthova/PendingCrashReports");
}

void installCrashHandler(const QString &folder) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray prefix = QFile::encodeName(QDir(folder).absolutePath() + QStringLiteral("/crash-"));
    if (std::size_t(prefix.size()) >= sizeof reportPrefix)
        return;
    std::memcpy(reportPrefix, prefix.constData(), std::size_t(prefix.size()) + 1);

    // backtrace() loads its unwinder on first use, which is not safe inside a handler.
    void *warmUp[1];
    backtrace(warmUp, 1);

    // A stack overflow leaves no stack for the handler, so it runs on one of its own.
    static std::array<char, 64 * 1024> alternateStack;
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = handleCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (const int signal : handledSignals)
        sigaction(signal, &action, nullptr);
}

std::vector<PendingCrashReport> pendingCrashReports(const QString &folder) {
    std::vector<PendingCrashReport> reports;
    const QStringList names = QDir(folder).entryList({QStringLiteral("crash-*.crash")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        PendingCrashReport report;
        report.path = file.fileName();
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("signal "))
                report.signal = line.mid(7).toInt();
            else if (line.startsWith("time "))
                report.time = line.mid(5).toLongLong();
            else if (!line.isEmpty())
                report.backtrace.push_back(QString::fromUtf8(line));
        }
        if (report.signal > 0)
            reports.push_back(std::move(report));
    }
    return reports;
}

}  // namespace Platform
