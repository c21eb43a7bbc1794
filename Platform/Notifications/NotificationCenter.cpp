#include "Platform/Notifications/NotificationCenter.h"

namespace Platform {

NotificationCenter &NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo) { Q_EMIT posted(name, userInfo); }

QMetaObject::Connection NotificationCenter::observe(const QString &name, QObject *context,
                                                    std::function<void(const QVariantMap &)> receive) {
    return connect(this, &NotificationCenter::posted, context,
                   [name, receive = std::move(receive)](const QString &postedName, const QVariantMap &userInfo) {
                       if (postedName == name)
                           receive(userInfo);
                   });
}

}  // namespace Platform

#include "moc_NotificationCenter.cpp"
