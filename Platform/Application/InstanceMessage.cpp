#include "Platform/Application/InstanceMessage.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QtEndian>

namespace Platform {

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
    const QByteArray body = QByteArray::fromStdString(nlohmann::json{{"kind", kindName(kind).toStdString()}}.dump());
    QByteArray frame(sizeof(quint32), Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    return frame + body;
}

Result<InstanceMessage> InstanceMessage::decode(const QByteArray &body) {
    const Result<nlohmann::json> document = parseJson(body);
    if (!document || !document->is_object())
        return Failure(QStringLiteral("not a JSON object"));
    // A kind that is not a text names no kind.
    const std::optional<JsonReader> kindValue = JsonReader(*document).optional(QStringLiteral("kind"));
    const QString name = kindValue && kindValue->json().is_string() ? kindValue->string() : QString();
    const std::optional<Kind> kind = kindNamed(name);
    if (!kind)
        return Failure(QStringLiteral("unknown kind \"%1\"").arg(name));
    return InstanceMessage{*kind};
}

}  // namespace Platform
