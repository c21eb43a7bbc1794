#include "Orthova_for_Desktop/AccountAndAnalytics/SecretStore.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/SignalWait.h"

#include <qt6keychain/keychain.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <memory>

namespace Orthova {

namespace {
const QString serviceName = QStringLiteral("Orthova");

SecretStore::Status statusOf(const QKeychain::Job &job) {
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStore::Status::found;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::notFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return SecretStore::Status::unavailable;
    default:
        appLogger(u"SecretStore").error("🔑 Keyring failed: %{public}s", job.errorString());
        return SecretStore::Status::failed;
    }
}

// Whether the session bus has a Secret Service, running or started on demand. Without one the
// keyring library answers with errors that look like a locked keyring.
bool hasSecretService() {
    static const QString name = QStringLiteral("org.freedesktop.secrets");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(name);
}

// The default collection (where the keyring library writes) and whether it is locked, from the
// Secret Service's properties, which never prompt. Plain calls: an interface object would first
// ask the service to describe itself.
SecretStore::Lock defaultCollectionLock() {
    static const QString service = QStringLiteral("org.freedesktop.secrets");
    constexpr int timeoutMs = 2000;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage readAlias =
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/secrets"),
                                       QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("ReadAlias"));
    readAlias << QStringLiteral("default");
    const QDBusReply<QDBusObjectPath> alias = bus.call(readAlias, QDBus::Block, timeoutMs);
    if (!alias.isValid() || alias.value().path() == u"/")
        return SecretStore::Lock::missing;
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, alias.value().path(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusReply<QDBusVariant> locked = bus.call(get, QDBus::Block, timeoutMs);
    if (!locked.isValid())
        return SecretStore::Lock::missing;
    return locked.value().variant().toBool() ? SecretStore::Lock::locked : SecretStore::Lock::open;
}

// Starts job and waits for its end without a nested event loop. The end of the program ends the
// wait (CancellationError) but not an unanswered job: the keyring library holds on to it until it
// answers, so it deletes itself then instead of going with the waiting task.
template <typename Job>
QCoro::Task<std::unique_ptr<Job>> finished(std::unique_ptr<Job> job) {
    job->setAutoDelete(false);
    bool answered = false;
    const QMetaObject::Connection noting =
        QObject::connect(job.get(), &QKeychain::Job::finished, job.get(), [&answered] { answered = true; });
    auto done = Platform::nextSignal(job.get(), &QKeychain::Job::finished);
    job->start();
    try {
        co_await done;
    } catch (const Platform::CancellationError &) {
        QObject::disconnect(noting);
        if (!answered)
            job.release()->setAutoDelete(true);
        throw;
    }
    QObject::disconnect(noting);
    co_return job;
}

class KeyringSecretStore final : public SecretStore {
public:
    QCoro::Task<Reading> read(QString key) override {
        if (!hasSecretService())
            co_return Reading{Status::unavailable, {}};
        auto job = std::make_unique<QKeychain::ReadPasswordJob>(serviceName);
        job->setKey(key);
        job = co_await finished(std::move(job));
        const Status status = statusOf(*job);
        co_return Reading{status, status == Status::found ? job->textData() : QString()};
    }

    QCoro::Task<Status> write(QString key, QString value) override {
        if (!hasSecretService())
            co_return Status::unavailable;
        auto job = std::make_unique<QKeychain::WritePasswordJob>(serviceName);
        job->setKey(key);
        job->setTextData(value);
        job = co_await finished(std::move(job));
        co_return statusOf(*job);
    }

    QCoro::Task<Status> remove(QString key) override {
        if (!hasSecretService())
            co_return Status::unavailable;
        auto job = std::make_unique<QKeychain::DeletePasswordJob>(serviceName);
        job->setKey(key);
        job = co_await finished(std::move(job));
        const Status status = statusOf(*job);
        co_return status == Status::notFound ? Status::found : status;
    }

    QCoro::Task<Lock> lock() override { co_return hasSecretService() ? defaultCollectionLock() : Lock::missing; }
};
}  // namespace

std::shared_ptr<SecretStore> makeKeyringSecretStore() { return std::make_shared<KeyringSecretStore>(); }

}  // namespace Orthova
