#include "Platform/Application/InstanceMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace {
QString kindName(InstanceMessage::Kind kind) {
    switch (kind) {
    case InstanceMessage::Kind::reopen:
        return QStringLiteral("reopen");
    }
    return {};
}

std::optional<InstanceMessage::Kind> kindNamed(const QString &name) {
    if (name == kindName(InstanceMessage::Kind::reopen))
        return InstanceMessage::Kind::reopen;
    return std::nullopt;
}
}  // namespace

QByteArray InstanceMessage::encoded() const {
    const QByteArray body = QJsonDocument(QJsonObject{{"kind", kindName(kind)}}).toJson(QJsonDocument::Compact);
    QByteArray frame(sizeof(quint32), Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    return frame + body;
}

Result<InstanceMessage> InstanceMessage::decode(const QByteArray &body) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (!document.isObject())
        return Failure(QStringLiteral("not a JSON object"));
    const QString name = document.object().value("kind").toString();
    const std::optional<Kind> kind = kindNamed(name);
    if (!kind)
        return Failure(QStringLiteral("unknown kind \"%1\"").arg(name));
    return InstanceMessage{*kind};
}
