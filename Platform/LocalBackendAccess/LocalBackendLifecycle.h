#pragma once

#include "Platform/Errors/Result.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/LocalBackendAccess/LocalBackendRecord.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QProcess;
class QSocketNotifier;

namespace Platform {

// The user's own LocalBackend, for as long as a program needs it: found where another program
// of the user runs one (its record in the runtime folder, whose server proves it holds the
// secret), or else started as a child process on a free loopback port with a fresh secret that
// every request must carry. Nothing waits on the main thread for a child to start: the access
// reads starting until the child says it listens (or ends, or lets readyTimeout pass), and warm
// once it says its checks are complete (its grammar engine loaded). A first start that fails
// leaves the access failed with the reason. A child that ends once it served is started again
// on the same port with the same secret, at most restartLimit times in a row (one log line
// each); so is one when the program whose LocalBackend this one used ends; after the last, the
// access reads failed with the reason, and requests to it wait. stop() (and the destructor) ends
// the child this one started and removes its record; one found running is left to its program.
// Main thread.
class LocalBackendLifecycle : public QObject {
    Q_OBJECT

public:
    struct Options {
        // The local-backend program.
        QString program;
        // Where the record lives: the user's private runtime folder.
        QString folder = LocalBackendRecord::defaultFolder();
        // Restarts in a row; a LocalBackend that served for restartWindow counts afresh.
        int restartLimit = 3;
        std::chrono::milliseconds restartWindow{std::chrono::minutes(5)};
        // How long a start may take until it answers (seconds on a loaded machine).
        std::chrono::milliseconds readyTimeout{std::chrono::seconds(60)};
    };

    // When the configuration leaves the back ends to the default local one ("local_backend_url"
    // and ORTHOVA_LOCAL_BACKEND_URL unset): the user's own LocalBackend, found or started from
    // program, its access installed and the configuration's "local_backend_url" set to its
    // address, so every service address defaults to it. Nothing when an address is configured:
    // that server is reached as configured.
    static std::unique_ptr<LocalBackendLifecycle> startUnlessConfigured(const QString &program);

    explicit LocalBackendLifecycle(Options options, QObject *parent = nullptr);
    ~LocalBackendLifecycle() override;

    // Finds or starts the LocalBackend; the access says how that goes.
    void start();
    void stop();

    // Made by start().
    const std::shared_ptr<LocalBackendAccess> &access() const { return m_access; }
    // The LocalBackend process that this one started and that runs now.
    std::optional<qint64> childProcessId() const;

private:
    Result<std::optional<bool>> find(std::chrono::milliseconds lockWait);
    bool reuse(const LocalBackendRecord &record);
    void launch();
    QString cannotRun(const QProcess &child) const;
    QString listeningLine() const;
    QString notListening(QProcess &child, bool timedOut);
    void heard(QProcess &child);
    void listening();
    void restartOnce(const QString &reason);
    void relaunch();
    void startingEnded();
    void failStart(const QString &why);
    void watchOwner(qint64 processId);
    void endWatching();
    void servedEnded(const QString &why);
    void passOnErrors(QProcess &child);

    Options m_options;
    std::shared_ptr<LocalBackendAccess> m_access;
    int m_port = 0;
    QByteArray m_secret;
    std::unique_ptr<QProcess> m_child;
    // A child until it says it listens; the record's lock meanwhile.
    std::unique_ptr<QProcess> m_starting;
    std::unique_ptr<LocalBackendRecordLock> m_startLock;
    std::optional<std::chrono::steady_clock::time_point> m_lockBusySince;
    // What the child said on its standard output that is still to be understood.
    QByteArray m_childOutput;
    bool m_startingTimedOut = false;
    QString m_startingFailure;
    qint64 m_childProcess = 0;
    // Another program's LocalBackend in use, watched through a pidfd of its process.
    int m_ownerDescriptor = -1;
    std::unique_ptr<QSocketNotifier> m_ownerWatch;
    QByteArray m_errorOutput;
    QString m_lastErrorLine;
    int m_restarts = 0;
    std::chrono::steady_clock::time_point m_servingSince;
    // Whether a LocalBackend answered since start(): a restart follows only then.
    bool m_served = false;
    bool m_stopping = false;
};

}  // namespace Platform
