#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Processes/DetachedProcess.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QFile>
#include <QHostAddress>
#include <QLockFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <csignal>

namespace Platform {

namespace {
const Logger &lifecycleLog() { return platformLogger(u"LocalBackendLifecycle"); }

constexpr int lockWaitMs = 10000;
constexpr int answerWaitMs = 2000;

// A port that nothing listens on now; 0 when the loopback has none.
int freeLoopbackPort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? int(probe.serverPort()) : 0;
}

// Whether the server on port answers a fresh challenge as only the holder of secret can, without
// the secret being sent: a server of someone else on a port that ours left gets nothing.
bool provesSecret(int port, const QByteArray &secret) {
    const QByteArray challenge = LocalBackendKeys::makeChallenge();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected(answerWaitMs))
        return false;
    // HTTP/1.0: the server closes the connection after its answer.
    socket.write(QByteArray("GET ") + LocalBackendKeys::identityPath + '?' + LocalBackendKeys::challengeItem + '=' +
                 challenge + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (answer.size() < 4096 && socket.waitForReadyRead(answerWaitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype body = answer.indexOf("\r\n\r\n");
    return answer.startsWith("HTTP/1.1 200 ") && body >= 0 &&
           LocalBackendKeys::sameKey(answer.mid(body + 4).trimmed(), LocalBackendKeys::proof(secret, challenge));
}

QString exitDescription(const QProcess &child) {
    if (child.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("it crashed");
    return QStringLiteral("exit code %1").arg(child.exitCode());
}
}  // namespace

std::unique_ptr<LocalBackendLifecycle> LocalBackendLifecycle::startUnlessConfigured(const QString &program) {
    const std::shared_ptr<Configuration> configuration = Configuration::shared();
    if (configuration->value(QStringLiteral("local_backend_url")))
        return nullptr;
    Options options;
    options.program = program;
    auto lifecycle = std::make_unique<LocalBackendLifecycle>(std::move(options));
    lifecycle->start();
    LocalBackendAccess::slot().exchange(lifecycle->access());
    Configuration::slot().exchange(std::make_shared<Configuration>(
        configuration->withText(QStringLiteral("local_backend_url"), lifecycle->access()->origin().toString())));
    return lifecycle;
}

LocalBackendLifecycle::LocalBackendLifecycle(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)) {}

LocalBackendLifecycle::~LocalBackendLifecycle() { stop(); }

void LocalBackendLifecycle::start() {
    const Result<void> attached = attach();
    if (m_port == 0)
        m_port = freeLoopbackPort();
    m_access =
        std::make_shared<LocalBackendAccess>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)), m_options.folder);
    if (attached) {
        m_access->setReady(m_secret);
        return;
    }
    const QString problem = QStringLiteral("LocalBackend could not start: %1").arg(attached.error().description());
    lifecycleLog().error("%{public}s", problem);
    m_access->setFailed(problem);
}

void LocalBackendLifecycle::stop() {
    m_stopping = true;
    endWatching();
    if (m_access)
        m_access->removeBrowserPages();
    // Also the record of one that ended for good: nothing of it stays behind.
    if (m_childProcess != 0) {
        QLockFile lock(LocalBackendRecord::lockPath(m_options.folder));
        lock.tryLock(answerWaitMs);
        LocalBackendRecord::remove(m_options.folder, m_childProcess);
    }
    if (m_starting) {
        m_starting->disconnect(this);
        m_starting->kill();
        m_starting->waitForFinished(1000);
        m_starting.reset();
    }
    if (!m_child)
        return;
    m_child->disconnect(this);
    const qint64 processId = m_childProcess;
    m_child->terminate();
    if (!m_child->waitForFinished(5000)) {
        m_child->kill();
        m_child->waitForFinished(1000);
    }
    passOnErrors(*m_child);
    lifecycleLog().info("LocalBackend %lld stopped", processId);
    m_child.reset();
}

std::optional<qint64> LocalBackendLifecycle::childProcessId() const {
    if (!m_child || m_child->state() != QProcess::Running)
        return std::nullopt;
    return m_child->processId();
}

// Under the lock, so that of two programs starting together one starts the LocalBackend and the
// other finds its record.
Result<void> LocalBackendLifecycle::attach() {
    if (m_options.folder.isEmpty())
        return Failure(QStringLiteral("the user has no private runtime folder ($XDG_RUNTIME_DIR) for its record"));
    QLockFile lock(LocalBackendRecord::lockPath(m_options.folder));
    if (!lock.tryLock(lockWaitMs))
        return Failure(QStringLiteral("cannot take the lock %1").arg(LocalBackendRecord::lockPath(m_options.folder)));
    if (const std::optional<LocalBackendRecord> record = LocalBackendRecord::read(m_options.folder);
        record && reuse(*record))
        return {};
    if (m_port == 0)
        m_port = freeLoopbackPort();
    if (m_port == 0)
        return Failure(QStringLiteral("no free port on 127.0.0.1"));
    if (m_secret.isEmpty())
        m_secret = LocalBackendKeys::makeSecret();
    return launch();
}

bool LocalBackendLifecycle::reuse(const LocalBackendRecord &record) {
    // The clients were given one address; a LocalBackend elsewhere cannot serve them. The record of
    // this one's own child that ended goes without a word.
    if ((m_port != 0 && record.port != m_port) || record.processId == m_childProcess)
        return false;
    const char *stale = hasProcessEnded(record.processId)           ? "its process has ended"
                        : !provesSecret(record.port, record.secret) ? "nothing there proves the secret"
                                                                    : nullptr;
    if (stale) {
        lifecycleLog().info("replacing the record of LocalBackend %lld on port %d: %{public}s", record.processId,
                            record.port, stale);
        return false;
    }
    m_port = record.port;
    m_secret = record.secret;
    watchOwner(record.processId);
    lifecycleLog().info("using LocalBackend %lld on port %d, which another program started", record.processId,
                        record.port);
    return true;
}

Result<std::unique_ptr<QProcess>> LocalBackendLifecycle::spawn(bool untilRunning) {
    auto child = std::make_unique<QProcess>();
    child->setProgram(m_options.program);
    // The secret goes through a pipe: a command line or an environment can be read by others.
    child->setArguments({QStringLiteral("--port"), QString::number(m_port), QStringLiteral("--secret-on-stdin")});
    // A program that ends without stopping it (a crash) takes it along.
    child->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_errorOutput.clear();
    m_lastErrorLine.clear();
    child->start();
    // Only until the program is executed: it runs, or could not be run. QProcess keeps the secret
    // until then.
    if (untilRunning && !child->waitForStarted(answerWaitMs))
        return Failure(cannotRun(*child));
    child->write(m_secret + '\n');
    child->closeWriteChannel();
    return child;
}

QString LocalBackendLifecycle::cannotRun(const QProcess &child) const {
    return QStringLiteral("cannot run %1: %2").arg(m_options.program, child.errorString());
}

QString LocalBackendLifecycle::listeningLine() const {
    return QStringLiteral("LocalBackend listening on http://127.0.0.1:%1/").arg(m_port);
}

// Why child, which never said it listens, is of no use; it is ended by then.
QString LocalBackendLifecycle::notListening(QProcess &child, bool timedOut) {
    passOnErrors(child);
    const QString why = timedOut
                            ? QStringLiteral("it did not answer within %1 s")
                                  .arg(std::chrono::duration_cast<std::chrono::seconds>(m_options.readyTimeout).count())
                            : exitDescription(child);
    return m_lastErrorLine.isEmpty() ? why : QStringLiteral("%1: %2").arg(why, m_lastErrorLine);
}

void LocalBackendLifecycle::listening(std::unique_ptr<QProcess> child) {
    const LocalBackendRecord record{child->processId(), m_port, m_secret};
    if (const Result<void> written = record.write(m_options.folder); !written)
        lifecycleLog().error("%{public}s", written.error().description());
    lifecycleLog().info("LocalBackend %lld started on port %d", record.processId, m_port);
    adopt(std::move(child));
}

// The first start waits here, before the program shows anything; restarts do not (relaunch).
Result<void> LocalBackendLifecycle::launch() {
    Result<std::unique_ptr<QProcess>> spawned = spawn(true);
    if (!spawned)
        return Failure(spawned.error());
    std::unique_ptr<QProcess> child = std::move(*spawned);
    const QByteArray listening = listeningLine().toUtf8();
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + m_options.readyTimeout;
    QByteArray output;
    while (!output.contains(listening) && child->state() == QProcess::Running && clock->now() < deadline) {
        child->waitForReadyRead(100);
        output += child->readAllStandardOutput();
        passOnErrors(*child);
    }
    if (!output.contains(listening)) {
        const bool timedOut = child->state() == QProcess::Running;
        if (timedOut)
            child->kill();
        child->waitForFinished(answerWaitMs);
        return Failure(notListening(*child, timedOut));
    }
    this->listening(std::move(child));
    return {};
}

void LocalBackendLifecycle::adopt(std::unique_ptr<QProcess> child) {
    m_child = std::move(child);
    m_servingSince = TaskClock::shared()->now();
    QProcess *process = m_child.get();
    const qint64 processId = m_childProcess = process->processId();
    connect(process, &QProcess::readyReadStandardError, this, [this, process] { passOnErrors(*process); });
    connect(process, &QProcess::finished, this, [this, process, processId] {
        passOnErrors(*process);
        const QString why = QStringLiteral("LocalBackend %1 ended (%2)").arg(processId).arg(exitDescription(*process));
        // Not inside the process's own signal: the next start replaces it.
        queueOn(this, [this, why] { servedEnded(why); });
    });
}

void LocalBackendLifecycle::watchOwner(qint64 processId) {
    endWatching();
    m_servingSince = TaskClock::shared()->now();
    // A pidfd turns readable when its process ends.
    m_ownerDescriptor = int(::syscall(SYS_pidfd_open, pid_t(processId), 0));
    if (m_ownerDescriptor < 0) {
        lifecycleLog().error("cannot watch LocalBackend %lld: %{public}s", processId, qt_error_string(errno));
        return;
    }
    m_ownerWatch = std::make_unique<QSocketNotifier>(m_ownerDescriptor, QSocketNotifier::Read);
    connect(m_ownerWatch.get(), &QSocketNotifier::activated, this, [this, processId] {
        m_ownerWatch->setEnabled(false);
        const QString why = QStringLiteral("LocalBackend %1 of another program ended").arg(processId);
        queueOn(this, [this, why] { servedEnded(why); });
    });
}

void LocalBackendLifecycle::endWatching() {
    m_ownerWatch.reset();
    if (m_ownerDescriptor >= 0)
        ::close(m_ownerDescriptor);
    m_ownerDescriptor = -1;
}

void LocalBackendLifecycle::servedEnded(const QString &why) {
    if (m_stopping)
        return;
    if (m_child)
        m_child.release()->deleteLater();
    endWatching();
    if (TaskClock::shared()->now() - m_servingSince >= m_options.restartWindow)
        m_restarts = 0;
    m_access->setStarting();
    restartOnce(why);
}

void LocalBackendLifecycle::restartOnce(const QString &reason) {
    if (m_stopping)
        return;
    if (m_restarts >= m_options.restartLimit) {
        const QString problem = QStringLiteral("LocalBackend does not answer after %1 restarts: %2")
                                    .arg(m_options.restartLimit)
                                    .arg(reason);
        lifecycleLog().error("%{public}s", problem);
        m_access->setFailed(problem);
        return;
    }
    ++m_restarts;
    lifecycleLog().info("%{public}s; restart %d of %d", reason, m_restarts, m_options.restartLimit);
    relaunch();
}

// As attach(), but the child's first words come through the event loop.
void LocalBackendLifecycle::relaunch() {
    QLockFile lock(LocalBackendRecord::lockPath(m_options.folder));
    if (!lock.tryLock(answerWaitMs)) {
        queueOn(this,
                [this, why = QStringLiteral("cannot take the lock %1").arg(lock.fileName())] { restartOnce(why); });
        return;
    }
    if (const std::optional<LocalBackendRecord> record = LocalBackendRecord::read(m_options.folder);
        record && reuse(*record)) {
        m_access->setReady(m_secret);
        return;
    }
    m_starting = std::move(*spawn(false));
    m_startingOutput.clear();
    m_startingTimedOut = false;
    m_startingFailure.clear();
    QProcess *child = m_starting.get();
    connect(child, &QProcess::errorOccurred, this, [this, child](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || m_starting.get() != child)
            return;
        m_startingFailure = cannotRun(*child);
        queueOn(this, [this] { startingEnded(); });
    });
    connect(child, &QProcess::readyReadStandardError, this, [this, child] { passOnErrors(*child); });
    connect(child, &QProcess::readyReadStandardOutput, this, [this, child] {
        m_startingOutput += child->readAllStandardOutput();
        if (!m_startingOutput.contains(listeningLine().toUtf8()) || m_starting.get() != child)
            return;
        child->disconnect(this);
        std::unique_ptr<QProcess> started = std::move(m_starting);
        listening(std::move(started));
        m_access->setReady(m_secret);
    });
    connect(child, &QProcess::finished, this, [this, child] {
        if (m_starting.get() == child)
            queueOn(this, [this] { startingEnded(); });
    });
    TaskClock::shared()->schedule(m_options.readyTimeout, this, [this, child] {
        if (m_starting.get() != child)
            return;
        m_startingTimedOut = true;
        child->kill();
    });
}

// The restart's child ended before it said it listens: the next restart, if any is left.
void LocalBackendLifecycle::startingEnded() {
    if (!m_starting)
        return;
    m_starting->disconnect(this);
    const QString why = m_startingFailure.isEmpty() ? notListening(*m_starting, m_startingTimedOut) : m_startingFailure;
    m_starting.release()->deleteLater();
    restartOnce(why);
}

// Its log goes on to the program's standard error, as it would from a terminal; its last line
// tells why it ended.
void LocalBackendLifecycle::passOnErrors(QProcess &child) {
    const QByteArray arrived = child.readAllStandardError();
    if (arrived.isEmpty())
        return;
    QFile standardError;
    if (standardError.open(stderr, QIODevice::WriteOnly))
        standardError.write(arrived);
    m_errorOutput += arrived;
    const QList<QByteArray> lines = m_errorOutput.split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->trimmed().isEmpty()) {
            m_lastErrorLine = QString::fromUtf8(line->trimmed());
            break;
        }
    }
    // Only the unfinished line is kept for the next piece.
    m_errorOutput = lines.back();
}

}  // namespace Platform

#include "moc_LocalBackendLifecycle.cpp"
