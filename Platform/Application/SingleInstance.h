#pragma once

#include "Platform/Application/InstanceMessage.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

class QLocalServer;
class QLockFile;
class QLocalSocket;

namespace Platform {

// Keeps one running instance of the program per user. The first start takes a lock file and
// listens on a local socket, both in the user-only runtime folder; a later start finds the
// lock taken and hands its request to the running instance over the socket. A lock left by a
// process that died is taken over, so a crash never blocks the next start.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        primary,    // this process holds the lock and receives messages
        secondary,  // another live process holds it
        failed,     // the lock could not be used at all (no private runtime folder, no permission)
    };

    struct Options {
        // Names the lock file "<name>.lock" and the socket "<name>.socket".
        QString name;
        // Where both live; empty means the user-only runtime folder ($XDG_RUNTIME_DIR).
        QString folder;
        // Only peers running as this user are heard.
        uid_t acceptedUid = geteuid();
        // How long a secondary waits for the primary to listen and to answer.
        int timeoutMs = 5000;
    };

    explicit SingleInstance(Options options, QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString runtimeFolder();

    // Decides the role; a primary starts listening. A secondary may call it again later, to
    // take the guard once the primary is gone.
    Role start();
    // From a secondary: delivers the message and waits until the primary took it. False,
    // logged, when no live primary answered in time.
    bool send(const InstanceMessage &message);
    // The process that holds the lock, when a live one does.
    std::optional<qint64> primaryProcessID() const;
    // The same as send(), answering the primary's process id; nothing when no live primary answered.
    std::optional<qint64> deliver(const InstanceMessage &message);

Q_SIGNALS:
    // On the primary, for each message that a peer of the accepted user delivered.
    void messageReceived(const Platform::InstanceMessage &message);

private:
    void acceptConnections();
    void read(QLocalSocket *socket);

    QString path(const QString &suffix) const;

    Options m_options;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace Platform
