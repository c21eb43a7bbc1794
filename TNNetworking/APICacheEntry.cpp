#include "TNNetworking/APICacheEntry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

QByteArray encodeAPICacheEntry(const APICacheEntry &entry) {
    QJsonObject headers;
    for (const auto &[name, value] : entry.headers)
        headers.insert(name, value);
    // Base64 needs no escaping, so the payload goes in as it is: large bodies are not
    // widened to a QString and escaped character by character.
    const QByteArray payload = entry.payload.toBase64();
    QByteArray text;
    text.reserve(payload.size() + 256);
    // Members in name order, as Qt's parser keeps them; read back, nothing is moved.
    text += "{\"headers\":";
    text += QJsonDocument(headers).toJson(QJsonDocument::Compact);
    text += ",\"insertedAt\":";
    text += QByteArray::number(entry.insertedAt, 'g', QLocale::FloatingPointShortest);
    text += ",\"payload\":\"";
    text += payload;
    text += "\"}";
    return text;
}

std::optional<APICacheEntry> decodeAPICacheEntry(const QByteArray &data) {
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue insertedAt = object.value(QLatin1StringView("insertedAt"));
    const QJsonValue payload = object.value(QLatin1StringView("payload"));
    const QJsonValue headers = object.value(QLatin1StringView("headers"));
    if (!insertedAt.isDouble() || !std::isfinite(insertedAt.toDouble()) || !payload.isString() || !headers.isObject())
        return std::nullopt;

    auto decoded = QByteArray::fromBase64Encoding(payload.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;

    APICacheEntry entry{insertedAt.toDouble(), std::move(*decoded), {}};
    const QJsonObject fields = headers.toObject();
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (!field.value().isString())
            return std::nullopt;
        entry.headers.emplace(field.key(), field.value().toString());
    }
    return entry;
}
