#include "Platform/Application/InstanceMessage.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QtEndian>

namespace Platform {

QString InstanceMessage::kindName(Kind kind) {
    switch (kind) {
    case InstanceMessage::Kind::reopen:
        return QStringLiteral("reopen");
    case InstanceMessage::Kind::open:
        return QStringLiteral("open");
    case InstanceMessage::Kind::service:
        return QStringLiteral("service");
    case InstanceMessage::Kind::terminate:
        return QStringLiteral("terminate");
    }
    return {};
}

namespace {
std::optional<InstanceMessage::Kind> kindNamed(const QString &name) {
    for (const InstanceMessage::Kind kind : {InstanceMessage::Kind::reopen, InstanceMessage::Kind::open,
                                             InstanceMessage::Kind::service, InstanceMessage::Kind::terminate}) {
        if (name == InstanceMessage::kindName(kind))
            return kind;
    }
    return std::nullopt;
}
}  // namespace

QByteArray InstanceMessage::encoded() const {
    nlohmann::json document{{"kind", kindName(kind).toStdString()}};
    if (kind == Kind::open) {
        nlohmann::json list = nlohmann::json::array();
        for (const QString &url : urls)
            list.push_back(url.toStdString());
        document["urls"] = std::move(list);
    }
    const QByteArray body = QByteArray::fromStdString(document.dump());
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
    if (*kind != Kind::open)
        return InstanceMessage{*kind};
    const auto list = document->find("urls");
    if (list == document->end() || !list->is_array())
        return Failure(QStringLiteral("\"open\" without a list of addresses"));
    InstanceMessage message{Kind::open};
    for (const nlohmann::json &url : *list) {
        if (!url.is_string())
            return Failure(QStringLiteral("an address that is not a text"));
        message.urls.append(QString::fromStdString(url.get<std::string>()));
    }
    return message;
}

}  // namespace Platform
