#include "ParaphraserCore/ParaphraseResult.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

namespace ParaphraserCore {

using Platform::DecodingError;
using Platform::JsonReader;

namespace {
std::optional<QString> optionalText(const JsonReader &object, const QString &key) {
    const std::optional<JsonReader> value = object.optional(key);
    return value ? std::optional(value->string()) : std::nullopt;
}
}  // namespace

ParaphraseResult ParaphraseResult::decoded(const QByteArray &json) {
    const Platform::Result<nlohmann::json> document = Platform::parseJson(json);
    if (!document)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                            QStringLiteral("The given data was not valid JSON."));
    const JsonReader object(*document);
    object.object();
    return {optionalText(object, QStringLiteral("beam")), optionalText(object, QStringLiteral("flippedBeam"))};
}

QByteArray ParaphraseResult::encoded() const {
    nlohmann::json object = nlohmann::json::object();
    if (beam)
        object["beam"] = beam->toStdString();
    if (flippedBeam)
        object["flippedBeam"] = flippedBeam->toStdString();
    return QByteArray::fromStdString(object.dump());
}

}  // namespace ParaphraserCore
