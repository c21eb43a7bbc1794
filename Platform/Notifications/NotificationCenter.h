#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace Platform {

// Named notices within this process. Observers run on their context's thread: at once when
// the notice is posted on that thread, queued otherwise.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The process-wide centre.
    static NotificationCenter &defaultCenter();

    // Tells every observer of name. Thread-safe.
    void post(const QString &name, const QVariantMap &userInfo = {});
    // Calls receive with the user info of each notice named name, until context is destroyed
    // or the connection is disconnected.
    QMetaObject::Connection observe(const QString &name, QObject *context,
                                    std::function<void(const QVariantMap &)> receive);

Q_SIGNALS:
    void posted(const QString &name, const QVariantMap &userInfo);
};

}  // namespace Platform
