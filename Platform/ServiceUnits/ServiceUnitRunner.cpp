#include "Platform/ServiceUnits/ServiceUnitRunner.h"

#include <QProcess>
#include <QStandardPaths>

namespace Platform {
namespace {

// Starts the first of the remaining commands and, once it has ended or failed to start, the
// next; the processes delete themselves.
void startNextServiceUnitCommand(const QString &program, QList<QStringList> remaining) {
    if (remaining.isEmpty())
        return;
    QStringList arguments{QStringLiteral("--user")};
    arguments += remaining.takeFirst();
    auto *process = new QProcess();
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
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
