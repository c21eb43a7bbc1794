#include "Platform/Accessibility/AtSpi/impl/AtSpiTrust.h"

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

void AtSpiTrust::requestTrust() const {
    // One plain message: an interface object would introspect and keep a meta-object for good.
    QDBusMessage message =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    message.setArguments(
        {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(true))});
    QDBusConnection::sessionBus().send(message);
}

Result<QString> AtSpiTrust::isTrusted() const {
    if (!QDBusConnection::sessionBus().isConnected())
        return Failure(QStringLiteral("no session bus"));
    const QDBusMessage address = ask(QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"), {});
    if (address.type() != QDBusMessage::ReplyMessage)
        return Failure(QStringLiteral("no accessibility bus: ") + address.errorMessage());
    if (!property(QStringLiteral("IsEnabled")) && !property(QStringLiteral("ScreenReaderEnabled")))
        return Failure(QStringLiteral("accessibility is switched off (org.a11y.Status IsEnabled)"));
    return address.arguments().value(0).toString();
}

}  // namespace Platform
