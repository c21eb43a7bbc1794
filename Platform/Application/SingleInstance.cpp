#include "Platform/Application/SingleInstance.h"

#include "Platform/Application/impl/LocalPeer.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/TaskClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <csignal>

namespace Platform {

namespace {
// The primary's answer once it took a message, followed by its process id (8 bytes, big-endian).
const QByteArray acknowledgement = QByteArrayLiteral("ok");
constexpr qint64 replySize = 2 + sizeof(qint64);
constexpr qint64 lengthSize = sizeof(quint32);

void drop(QLocalSocket *socket) {
    socket->abort();
    socket->deleteLater();
}
}  // namespace

SingleInstance::SingleInstance(Options options, QObject *parent) : QObject(parent), m_options(std::move(options)) {
    if (m_options.folder.isEmpty())
        m_options.folder = runtimeFolder();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder() {
    // Qt checks that the folder belongs to the user and is 0700, creating a private one when
    // $XDG_RUNTIME_DIR is unset; it answers nothing when no such folder can be had.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

std::optional<qint64> SingleInstance::primaryProcessID() const {
    QLockFile lock(path(QStringLiteral(".lock")));
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return std::nullopt;
    return pid;
}

QString SingleInstance::path(const QString &suffix) const {
    return QDir(m_options.folder).filePath(m_options.name + suffix);
}

SingleInstance::Role SingleInstance::start() {
    if (m_options.folder.isEmpty()) {
        platformLogger(u"SingleInstance").error("%{public}s > no private runtime folder", "start()");
        return Role::failed;
    }
    m_lock = std::make_unique<QLockFile>(path(QStringLiteral(".lock")));
    // A lock is stale only when the process that took it is gone.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            return Role::secondary;
        platformLogger(u"SingleInstance")
            .error("%{public}s > cannot use the lock file in %{public}s", "start()", m_options.folder);
        return Role::failed;
    }
    const QString socketPath = path(QStringLiteral(".socket"));
    // A socket file that remains belongs to a primary that died without closing it.
    QLocalServer::removeServer(socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (!m_server->listen(socketPath))
        platformLogger(u"SingleInstance")
            .error("%{public}s > cannot listen at %{public}s: %{public}s", "start()", socketPath,
                   m_server->errorString());
    return Role::primary;
}

bool SingleInstance::send(const InstanceMessage &message) { return deliver(message).has_value(); }

std::optional<qint64> SingleInstance::deliver(const InstanceMessage &message) {
    const QString socketPath = path(QStringLiteral(".socket"));
    const QDeadlineTimer deadline(m_options.timeoutMs);
    QLocalSocket socket;
    // The primary may hold the lock and not listen yet.
    socket.connectToServer(socketPath);
    while (!socket.waitForConnected(int(deadline.remainingTime()))) {
        if (deadline.hasExpired()) {
            platformLogger(u"SingleInstance")
                .error("%{public}s > no running instance answers at %{public}s", "send(_:)", socketPath);
            return std::nullopt;
        }
        QThread::msleep(50);
        socket.connectToServer(socketPath);
    }
    socket.write(message.encoded());
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(int(deadline.remainingTime()))) {}
    while (socket.bytesAvailable() < replySize && socket.waitForReadyRead(int(deadline.remainingTime()))) {}
    const QByteArray reply = socket.read(replySize);
    if (reply.size() != replySize || !reply.startsWith(acknowledgement)) {
        platformLogger(u"SingleInstance")
            .error("%{public}s > the running instance did not take the message", "send(_:)");
        return std::nullopt;
    }
    return qFromBigEndian<qint64>(reply.constData() + acknowledgement.size());
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (localPeerUid(socket->socketDescriptor()) != m_options.acceptedUid) {
            platformLogger(u"SingleInstance")
                .error("%{public}s > refused a peer of another user", "acceptConnections()");
            drop(socket);
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // A peer that never finishes its message does not hold the connection.
        TaskClock::shared()->schedule(std::chrono::milliseconds(m_options.timeoutMs), socket,
                                      [socket] { drop(socket); });
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket *socket) {
    if (socket->bytesAvailable() < lengthSize)
        return;
    const quint32 length = qFromBigEndian<quint32>(socket->peek(lengthSize).constData());
    if (length > InstanceMessage::maximumBodySize) {
        platformLogger(u"SingleInstance").error("%{public}s > refused a message of %u bytes", "read(_:)", length);
        drop(socket);
        return;
    }
    if (socket->bytesAvailable() < lengthSize + length)
        return;
    socket->skip(lengthSize);
    const Result<InstanceMessage> message = InstanceMessage::decode(socket->read(length));
    if (!message) {
        platformLogger(u"SingleInstance")
            .error("%{public}s > dropped a message: %{public}s", "read(_:)", message.error());
        drop(socket);
        return;
    }
    QByteArray reply = acknowledgement;
    reply.resize(replySize);
    qToBigEndian<qint64>(QCoreApplication::applicationPid(), reply.data() + acknowledgement.size());
    socket->write(reply);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT messageReceived(*message);
}

}  // namespace Platform

#include "moc_SingleInstance.cpp"
