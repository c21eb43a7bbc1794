#include "Platform/Accessibility/AtSpi/AtSpiTrust.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace Platform {

namespace {
constexpr int timeoutMs = 200;

QDBusMessage ask(const QString &interface, const QString &method, const QVariantList &arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                          QStringLiteral("/org/a11y/bus"), interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
}

bool property(const QString &name) {
    const QDBusMessage answer = ask(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {QStringLiteral("org.a11y.Status"), name});
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return false;
    return qvariant_cast<QDBusVariant>(answer.arguments().constFirst()).variant().toBool();
}
}  // namespace

bool AtSpiTrust::isTrusted(QString *why) const {
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!QDBusConnection::sessionBus().isConnected())
        return refuse(QStringLiteral("no session bus"));
    const QDBusMessage address = ask(QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"), {});
    if (address.type() != QDBusMessage::ReplyMessage)
        return refuse(QStringLiteral("no accessibility bus: ") + address.errorMessage());
    if (!property(QStringLiteral("IsEnabled")) && !property(QStringLiteral("ScreenReaderEnabled")))
        return refuse(QStringLiteral("accessibility is switched off (org.a11y.Status IsEnabled)"));
    return true;
}

}  // namespace Platform
