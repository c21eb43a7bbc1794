#include "TNNetworking/APICacheEntry.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QLocale>

#include <cmath>

using namespace Platform;

namespace TNNetworking {

QByteArray encodeAPICacheEntry(const APICacheEntry &entry) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto &[name, value] : entry.headers)
        headers[name.toStdString()] = value.toStdString();
    // Base64 needs no escaping, so the payload goes in as it is: large bodies are not
    // widened to a QString and escaped character by character.
    const QByteArray payload = entry.payload.toBase64();
    QByteArray text;
    text.reserve(payload.size() + 256);
    // Members in name order, as the parser keeps them; read back, nothing is moved.
    text += "{\"headers\":";
    text += QByteArray::fromStdString(headers.dump());
    text += ",\"insertedAt\":";
    text += QByteArray::number(entry.insertedAt, 'g', QLocale::FloatingPointShortest);
    text += ",\"payload\":\"";
    text += payload;
    text += "\"}";
    return text;
}

std::optional<APICacheEntry> decodeAPICacheEntry(const QByteArray &data) {
    const Result<nlohmann::json> document = parseJson(data);
    if (!document)
        return std::nullopt;
    try {
        const JsonReader object = JsonReader(*document).object();
        const double insertedAt = object[QStringLiteral("insertedAt")].number();
        if (!std::isfinite(insertedAt))
            return std::nullopt;
        auto decoded = QByteArray::fromBase64Encoding(object[QStringLiteral("payload")].string().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;

        APICacheEntry entry{insertedAt, std::move(*decoded), {}};
        for (const auto &[name, value] : object[QStringLiteral("headers")].entries())
            entry.headers.emplace(name, value.string());
        return entry;
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

}  // namespace TNNetworking
