#include "Platform/Notifications/UserNotifications.h"

#include "Platform/Logging/PlatformLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

namespace Platform {

namespace {
class SessionBusUserNotifications final : public UserNotifications {
public:
    void notify(const QString &summary, const QString &body) override {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // Application name, no notice to replace, no icon, no actions or hints, the service's own time-out.
        call << QGuiApplication::applicationDisplayName() << 0u << QString() << summary << body << QStringList()
             << QVariantMap() << -1;
        auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher *done) {
            if (done->isError())
                platformLogger(u"UserNotifications")
                    .error("❌ %{public}s > no notice shown: %{public}s", "notify", done->error().message());
            done->deleteLater();
        });
    }
};
}  // namespace

std::shared_ptr<UserNotifications> UserNotifications::makeStandIn() {
    return std::make_shared<SessionBusUserNotifications>();
}

}  // namespace Platform
