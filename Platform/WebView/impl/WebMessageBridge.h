#pragma once

#include <QObject>
#include <QString>

namespace Platform {

// The native end of a page's message handlers, published on the page's web channel: every
// handler's shim posts through it. Main thread.
class WebMessageBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The name the shims find the bridge by on the channel.
    static QString channelName() { return QStringLiteral("orthovaMessageBridge"); }

    // Called by the page: handlerName's shim received body (already text).
    Q_INVOKABLE void post(const QString &handlerName, const QString &body) { Q_EMIT posted(handlerName, body); }

Q_SIGNALS:
    void posted(const QString &handlerName, const QString &body);
};

}  // namespace Platform
