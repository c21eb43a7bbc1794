#include "Platform/Workspace/ApplicationIdentitiesFile.h"

#include "Platform/Json/Json.h"

namespace Platform {

using Kind = DecodingError::Kind;

const QString ApplicationIdentitiesFile::resourcePath = QStringLiteral(":/applications/ApplicationIdentities.json");

nlohmann::json ApplicationIdentitiesFile::document(const QByteArray &json) {
    Result<nlohmann::json> document = parseJson(json);
    if (!document)
        throw DecodingError(Kind::DataCorrupted, {},
                            QStringLiteral("not valid JSON: ") + document.error().description());
    JsonReader(*document).object();
    return std::move(*document);
}

QStringList ApplicationIdentitiesFile::texts(const JsonReader &object, const QString &key, Presence presence) {
    if (presence == Presence::optional && !object.has(key))
        return {};
    QStringList texts;
    for (const JsonReader &text : object[key].array())
        texts.append(text.nonEmptyString());
    return texts;
}

}  // namespace Platform
