#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Processes/DetachedProcess.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QFile>
#include <QHostAddress>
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

constexpr int answerWaitMs = 2000;
// A first start waits this long at most while another program's LocalBackend starts.
constexpr std::chrono::seconds firstLockWait{10};
// A restart that finds the record's lock taken looks again this often, for at most the limit.
constexpr std::chrono::milliseconds lockRetry{50};
constexpr std::chrono::seconds lockBusyLimit{2};
// What the child says once its checks are as complete as they get.
constexpr QByteArrayView warmLine = "LocalBackend warmed up";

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
    const Result<std::optional<bool>> found = find(firstLockWait);
    if (m_port == 0)
        m_port = freeLoopbackPort();
    m_access =
        std::make_shared<LocalBackendAccess>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)), m_options.folder);
    if (!found) {
        failStart(found.error().description());
    } else if (**found) {
        m_access->setReady(m_secret);
        m_access->setWarm();
    } else {
        launch();
    }
}

void LocalBackendLifecycle::stop() {
    m_stopping = true;
    m_startLock.reset();
    endWatching();
    if (m_access)
        m_access->removeBrowserPages();
    // Also the record of one that ended for good: nothing of it stays behind.
    if (m_childProcess != 0) {
        const std::unique_ptr<LocalBackendRecordLock> lock = LocalBackendRecordLock::take(m_options.folder);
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
// other finds its record: true when one runs, false when this one is to start its own (on m_port,
// with m_secret, the lock held until that one listens or ends), nothing when the lock is taken
// and lockWait is none. Only a first start waits, while another program's LocalBackend starts
// (which listens at once), before this program shows anything.
Result<std::optional<bool>> LocalBackendLifecycle::find(std::chrono::milliseconds lockWait) {
    if (m_options.folder.isEmpty())
        return Failure(QStringLiteral("the user has no private runtime folder ($XDG_RUNTIME_DIR) for its record"));
    std::unique_ptr<LocalBackendRecordLock> lock = LocalBackendRecordLock::take(m_options.folder, lockWait);
    if (!lock && lockWait == std::chrono::milliseconds::zero())
        return std::optional<bool>();
    if (!lock)
        return Failure(QStringLiteral("cannot take the lock %1").arg(LocalBackendRecord::lockPath(m_options.folder)));
    if (const std::optional<LocalBackendRecord> record = LocalBackendRecord::read(m_options.folder);
        record && reuse(*record))
        return std::optional(true);
    if (m_port == 0)
        m_port = freeLoopbackPort();
    if (m_port == 0)
        return Failure(QStringLiteral("no free port on 127.0.0.1"));
    if (m_secret.isEmpty())
        m_secret = LocalBackendKeys::makeSecret();
    m_startLock = std::move(lock);
    return std::optional(false);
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
    m_served = true;
    watchOwner(record.processId);
    lifecycleLog().info("using LocalBackend %lld on port %d, which another program started", record.processId,
                        record.port);
    return true;
}

// The child's first words come through the event loop: nothing waits for it here.
void LocalBackendLifecycle::launch() {
    m_starting = std::make_unique<QProcess>();
    QProcess *child = m_starting.get();
    child->setProgram(m_options.program);
    // The secret goes through a pipe: a command line or an environment can be read by others.
    child->setArguments({QStringLiteral("--port"), QString::number(m_port), QStringLiteral("--secret-on-stdin")});
    // A program that ends without stopping it (a crash) takes it along.
    child->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_errorOutput.clear();
    m_lastErrorLine.clear();
    m_childOutput.clear();
    m_startingTimedOut = false;
    m_startingFailure.clear();
    connect(child, &QProcess::errorOccurred, this, [this, child](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || m_starting.get() != child)
            return;
        m_startingFailure = cannotRun(*child);
        queueOn(this, [this] { startingEnded(); });
    });
    connect(child, &QProcess::readyReadStandardError, this, [this, child] { passOnErrors(*child); });
    connect(child, &QProcess::readyReadStandardOutput, this, [this, child] { heard(*child); });
    connect(child, &QProcess::finished, this, [this, child] {
        passOnErrors(*child);
        if (m_starting.get() == child) {
            queueOn(this, [this] { startingEnded(); });
        } else if (m_child.get() == child) {
            const QString why =
                QStringLiteral("LocalBackend %1 ended (%2)").arg(m_childProcess).arg(exitDescription(*child));
            // Not inside the process's own signal: the next start replaces it.
            queueOn(this, [this, why] { servedEnded(why); });
        }
    });
    child->start();
    // QProcess keeps the secret until the program runs.
    child->write(m_secret + '\n');
    child->closeWriteChannel();
    TaskClock::shared()->schedule(m_options.readyTimeout, this, [this, child] {
        if (m_starting.get() != child)
            return;
        m_startingTimedOut = true;
        child->kill();
    });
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

// The child's standard output: that it listens, then that it is warm.
void LocalBackendLifecycle::heard(QProcess &child) {
    m_childOutput += child.readAllStandardOutput();
    if (m_starting.get() == &child && m_childOutput.contains(listeningLine().toUtf8()))
        listening();
    if (m_child.get() == &child && m_childOutput.contains(warmLine)) {
        m_childOutput.clear();
        lifecycleLog().info("LocalBackend %lld is warm", m_childProcess);
        m_access->setWarm();
    }
}

void LocalBackendLifecycle::listening() {
    m_child = std::move(m_starting);
    m_childProcess = m_child->processId();
    m_servingSince = TaskClock::shared()->now();
    m_served = true;
    const LocalBackendRecord record{m_childProcess, m_port, m_secret};
    if (const Result<void> written = record.write(m_options.folder); !written)
        lifecycleLog().error("%{public}s", written.error().description());
    m_startLock.reset();
    lifecycleLog().info("LocalBackend %lld started on port %d", m_childProcess, m_port);
    m_access->setReady(m_secret);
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

void LocalBackendLifecycle::relaunch() {
    const Result<std::optional<bool>> found = find(std::chrono::milliseconds::zero());
    if (!found) {
        queueOn(this, [this, why = found.error().description()] { restartOnce(why); });
    } else if (!*found) {
        // Another program's LocalBackend is starting: its record tells more in a moment.
        const auto since = m_lockBusySince.value_or(TaskClock::shared()->now());
        m_lockBusySince = since;
        if (TaskClock::shared()->now() - since >= lockBusyLimit) {
            m_lockBusySince.reset();
            queueOn(this, [this] {
                restartOnce(
                    QStringLiteral("cannot take the lock %1").arg(LocalBackendRecord::lockPath(m_options.folder)));
            });
        } else {
            TaskClock::shared()->schedule(lockRetry, this, [this] { relaunch(); });
        }
    } else if (**found) {
        m_lockBusySince.reset();
        m_access->setReady(m_secret);
        m_access->setWarm();
    } else {
        m_lockBusySince.reset();
        launch();
    }
}

// The child ended before it said it listens: a first start fails, a restart has the next one if
// any is left.
void LocalBackendLifecycle::startingEnded() {
    if (!m_starting)
        return;
    m_starting->disconnect(this);
    const QString why = m_startingFailure.isEmpty() ? notListening(*m_starting, m_startingTimedOut) : m_startingFailure;
    m_starting.release()->deleteLater();
    m_startLock.reset();
    if (m_served)
        restartOnce(why);
    else
        failStart(why);
}

void LocalBackendLifecycle::failStart(const QString &why) {
    const QString problem = QStringLiteral("LocalBackend could not start: %1").arg(why);
    lifecycleLog().error("%{public}s", problem);
    m_access->setFailed(problem);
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
