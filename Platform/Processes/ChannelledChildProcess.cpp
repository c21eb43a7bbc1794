#include "Platform/Processes/ChannelledChildProcess.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Processes/ChildLineChannel.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <QProcess>
#include <QScopeGuard>

#include <unistd.h>

namespace Platform {

namespace {
const Logger &childProcessLog() { return platformLogger(u"ChannelledChildProcess"); }
}  // namespace

std::unique_ptr<ChannelledChildProcess> ChannelledChildProcess::start(const QString &program,
                                                                      const QStringList &arguments, const char *what,
                                                                      std::optional<InheritedFile> alsoInherited) {
    const std::optional<ChildLineChannel::SocketPair> pair = ChildLineChannel::makeSocketPair();
    if (!pair)
        return nullptr;
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const int childEnd = pair->childEnd;
    process->setChildProcessModifier([childEnd, alsoInherited] {
        ChildLineChannel::placeChildEnd(childEnd);
        if (alsoInherited)
            ::dup2(alsoInherited->descriptor, alsoInherited->childDescriptor);
    });
    process->start();
    ::close(pair->childEnd);
    if (process->state() == QProcess::NotRunning) {
        childProcessLog().error("start > the %{public}s process did not start: %{public}s", what,
                                process->errorString());
        ::close(pair->ownEnd);
        return nullptr;
    }
    childProcessLog().info("start > %{public}s process %lld", what, qlonglong(process->processId()));
    return std::unique_ptr<ChannelledChildProcess>(
        new ChannelledChildProcess(process.release(), ChildLineChannel::parentEnd(pair->ownEnd), what));
}

ChannelledChildProcess::ChannelledChildProcess(QProcess *process, std::unique_ptr<ChildLineChannel> channel,
                                               const char *what)
    : m_process(process), m_channel(std::move(channel)) {
    process->setParent(this);
    connect(process, &QProcess::finished, this, &ChannelledChildProcess::ended);
    // Whether the program runs is told later, through the event loop: one that did not start ends.
    connect(process, &QProcess::errorOccurred, this, [this, what](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        childProcessLog().error("start > the %{public}s process did not start: %{public}s", what,
                                m_process->errorString());
        Q_EMIT ended();
    });
}

ChannelledChildProcess::~ChannelledChildProcess() {
    // What was sent last still goes out; the closed channel tells the child to end.
    m_channel.reset();
    QProcess *process = m_process;
    if (!process)
        return;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return;
    }
    // The process object stays until the child has ended.
    process->setParent(nullptr);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    startNowOnMainActor([process = QPointer<QProcess>(process)]() -> QCoro::Task<void> {
        // Also when the program's tasks end first and the pause throws: deleting the process object
        // kills the child and waits for it, so neither outlives us.
        const auto end = qScopeGuard([process] { delete process.data(); });
        co_await pauseFor(endGrace);
    });
}

qint64 ChannelledChildProcess::processId() const { return m_process ? m_process->processId() : 0; }

}  // namespace Platform

#include "moc_ChannelledChildProcess.cpp"
