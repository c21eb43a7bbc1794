#include "Orthova_for_Desktop/WebWindows/EditorScriptResponse.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/ValueCoding/RawValueCoding.h"

namespace Orthova {

using namespace Platform;

QStringView EditorScriptResponseCommand::rawValueOf(Case value) {
    switch (value) {
    case READY:
        return u"READY";
    case LOGOUT:
        return u"LOGOUT";
    case UPLOAD_START:
        return u"UPLOAD_START";
    case UPLOAD_UPDATE_PROGRESS:
        return u"UPLOAD_UPDATE_PROGRESS";
    case UPLOAD_FINISH:
        return u"UPLOAD_FINISH";
    case UPLOAD_CANCEL:
        return u"UPLOAD_CANCEL";
    case PRINT:
        return u"PRINT";
    case PUSH_BACK_TEXT:
        return u"PUSH_BACK_TEXT";
    case DOWNLOAD_FILE:
        return u"DOWNLOAD_FILE";
    }
    return {};
}

namespace {
nlohmann::json editorResponseDocument(const QByteArray &bytes) {
    Result<nlohmann::json> document = parseJson(bytes);
    if (!document) {
        throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                            QStringLiteral("The given data was not valid JSON. ") + document.error().description());
    }
    return std::move(*document);
}

EditorScriptResponseCommand editorResponseCommand(const JsonReader &message) {
    return message.object().required(QStringLiteral("command")).within([](const nlohmann::json &json) {
        return json.get<EditorScriptResponseCommand>();
    });
}

std::optional<QString> optionalEditorResponseText(const JsonReader &message, const QString &key) {
    const std::optional<JsonReader> value = message.optional(key);
    return value ? std::optional(value->string()) : std::nullopt;
}
}  // namespace

EditorScriptDefaultResponse EditorScriptDefaultResponse::decode(const QByteArray &bytes) {
    const nlohmann::json document = editorResponseDocument(bytes);
    return {editorResponseCommand(JsonReader(document))};
}

EditorScriptFileResponse EditorScriptFileResponse::decode(const QByteArray &bytes) {
    const nlohmann::json document = editorResponseDocument(bytes);
    const JsonReader message(document);
    return {editorResponseCommand(message), optionalEditorResponseText(message, QStringLiteral("data")),
            optionalEditorResponseText(message, QStringLiteral("filename")),
            optionalEditorResponseText(message, QStringLiteral("fileExtension"))};
}

}  // namespace Orthova

template struct Platform::RawValueJsonCoding<Orthova::EditorScriptResponseCommand>;
