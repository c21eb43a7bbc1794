#include "Platform/ServiceUnits/ServiceUnitRunner.h"

#include <QProcess>
#include <QStandardPaths>

namespace Platform {
namespace {

void prepareServiceUnitCommand(QProcess &process, const QString &program, const QStringList &command) {
    process.setProgram(program);
    process.setArguments(QStringList{QStringLiteral("--user")} + command);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

// Starts the first of the remaining commands and, once it has ended or failed to start, the
// next; the processes delete themselves. The last one runs detached: nothing waits for it, and
// a program that ends right after (the uninstall helper) neither cuts it short nor leaves its
// process object behind.
void startNextServiceUnitCommand(const QString &program, QList<QStringList> remaining) {
    if (remaining.isEmpty())
        return;
    if (remaining.size() == 1) {
        QProcess last;
        prepareServiceUnitCommand(last, program, remaining.first());
        last.startDetached();
        return;
    }
    auto *process = new QProcess();
    prepareServiceUnitCommand(*process, program, remaining.takeFirst());
    const auto next = [process, program, remaining] {
        process->deleteLater();
        startNextServiceUnitCommand(program, remaining);
    };
    QObject::connect(process, &QProcess::finished, process, next);
    QObject::connect(process, &QProcess::errorOccurred, process, [process, next](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process->state() == QProcess::NotRunning)
            next();
    });
    process->start();
}

class SystemctlServiceUnitRunner final : public ServiceUnitRunner {
public:
    Result<void> run(const QList<QStringList> &commands) override {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
        if (program.isEmpty())
            return Failure(QStringLiteral("systemctl is not on the search path"));
        startNextServiceUnitCommand(program, commands);
        return {};
    }
};

}  // namespace

std::shared_ptr<ServiceUnitRunner> ServiceUnitRunner::makeSystemctl() {
    return std::make_shared<SystemctlServiceUnitRunner>();
}

}  // namespace Platform
