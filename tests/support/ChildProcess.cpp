#include "support/ChildProcess.h"

#include "support/RunTask.h"
#include "support/TimeBudget.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>

#include <sys/resource.h>
#include <csignal>
#include <cstdio>

namespace TestSupport {
namespace {
struct Registered {
    ChildMode mode;
    ChildApplication application;
};

QHash<QString, Registered> &modes() {
    static QHash<QString, Registered> registry;
    return registry;
}
}  // namespace

bool registerChildMode(const QString &name, ChildMode mode, ChildApplication application) {
    modes().insert(name, {std::move(mode), application});
    return true;
}

ChildApplication childApplication(const QString &name) {
    return modes().value(name, {{}, ChildApplication::core}).application;
}

int runChildMode(const QString &name, const QStringList &arguments) {
    const auto mode = modes().find(name);
    if (mode == modes().end()) {
        std::fprintf(stderr, "unknown child mode %s\n", qPrintable(name));
        return 2;
    }
    return mode->mode(arguments);
}

int runChild(const QString &name, const QStringList &arguments, int timeoutMs) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--child", name} + arguments);
    if (!child.waitForStarted(timeBudget(timeoutMs)) || !child.waitForFinished(timeBudget(timeoutMs))) {
        child.kill();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

bool waitForOutputLine(QProcess &child, const QByteArray &line, int timeoutMs) {
    QByteArray seen;
    return waitUntil(
        [&] {
            seen += child.readAllStandardOutput();
            return seen.split('\n').contains(line);
        },
        std::chrono::milliseconds(timeoutMs));
}

void stopProcess(QProcess &process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(timeBudget(3000))) {
        process.kill();
        process.waitForFinished(timeBudget(3000));
    }
}

void limitFileSize(qint64 bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace TestSupport
