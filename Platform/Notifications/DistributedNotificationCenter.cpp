#include "Platform/Notifications/DistributedNotificationCenter.h"

#include "Platform/Logging/PlatformLog.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <atomic>

namespace Platform {

namespace {
class SessionBusNotificationCenter final : public DistributedNotificationCenter {
public:
    void post(const QString &name, const QString &object) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            if (!m_reportedNoBus.exchange(true))
                platformLogger(u"DistributedNotificationCenter")
                    .error("No session bus: %{public}s", bus.lastError().message());
            return;
        }
        QDBusMessage signal =
            QDBusMessage::createSignal(QString::fromLatin1(objectPath), QString::fromLatin1(interfaceName), name);
        signal << object;
        bus.send(signal);
    }

private:
    std::atomic<bool> m_reportedNoBus{false};
};
}  // namespace

std::shared_ptr<DistributedNotificationCenter> DistributedNotificationCenter::makeStandIn() {
    return std::make_shared<SessionBusNotificationCenter>();
}

}  // namespace Platform
