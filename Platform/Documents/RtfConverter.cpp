#include "Platform/Documents/RtfConverter.h"

#include "Platform/Processes/ProcessStart.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/Tasks/TaskClock.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <memory>

namespace Platform {

QCoro::Task<Result<QString>> RtfConverter::htmlFromFile(QString path) const {
    // The converter turns anything into some HTML; a document that is no RTF is a failure here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return Failure(QStringLiteral("the RTF file could not be read: %1").arg(file.errorString()));
    if (!file.read(64).trimmed().startsWith("{\\rtf"))
        co_return Failure(QStringLiteral("the file is no RTF document"));
    file.close();
    // A path that begins with "-" would be read as an option.
    const QString argument = path.startsWith(u'-') ? QStringLiteral("./") + path : path;
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments({QStringLiteral("--html"), argument});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QByteArray output;
    bool overLimit = false;
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, process.get(), [&, raw = process.get()] {
        output += raw->readAllStandardOutput();
        if (output.size() > outputLimit && !overLimit) {
            overLimit = true;
            raw->kill();
        }
    });
    bool timedOut = false;
    process->start();
    // The time-out counts from the start, its wait included.
    const TimerId timer = TaskClock::shared()->schedule(timeout, process.get(), [&, raw = process.get()] {
        timedOut = true;
        raw->kill();
    });
    if (!co_await processStarted(process.get())) {
        TaskClock::shared()->cancel(timer);
        co_return Failure(QStringLiteral("%1 could not start: %2").arg(program, process->errorString()));
    }
    if (process->state() != QProcess::NotRunning)
        co_await nextSignal(process.get(), &QProcess::finished);
    TaskClock::shared()->cancel(timer);
    output += process->readAllStandardOutput();
    if (timedOut)
        co_return Failure(QStringLiteral("%1 took longer than %2 ms").arg(program).arg(timeout.count()));
    if (overLimit)
        co_return Failure(QStringLiteral("%1 wrote more than %2 bytes").arg(program).arg(outputLimit));
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        co_return Failure(QStringLiteral("%1 failed with exit code %2").arg(program).arg(process->exitCode()));
    // unrtf writes UTF-8 unless the document names another character set in its head.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(output);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    co_return QString(decoder(output));
}

QCoro::Task<Result<QString>> RtfConverter::htmlFromData(QByteArray rtf) const {
    // QTemporaryFile creates its file with mode 0600.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/orthova-XXXXXX.rtf"));
    if (!file.open() || file.write(rtf) != rtf.size() || !file.flush())
        co_return Failure(QStringLiteral("the RTF data could not be written to a temporary file"));
    co_return co_await htmlFromFile(file.fileName());
}

}  // namespace Platform
