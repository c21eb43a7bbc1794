#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

namespace Orthova {

// What the web editor page reports.
class EditorScriptResponseCommand : public Platform::RawValueEnumeration<EditorScriptResponseCommand> {
public:
    enum Case {
        READY,
        LOGOUT,
        UPLOAD_START,
        UPLOAD_UPDATE_PROGRESS,
        UPLOAD_FINISH,
        UPLOAD_CANCEL,
        PRINT,
        PUSH_BACK_TEXT,
        DOWNLOAD_FILE
    };
    static constexpr std::size_t caseCount = DOWNLOAD_FILE + 1;
    static constexpr const char *typeName = "EditorScriptResponseCommand";

    constexpr EditorScriptResponseCommand(Case value) : m_case(value) {}
    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(EditorScriptResponseCommand, EditorScriptResponseCommand) = default;

private:
    Case m_case;
};

// A message of the page, read for its command alone.
struct EditorScriptDefaultResponse {
    EditorScriptResponseCommand command;

    // Throws DecodingError unless bytes are a JSON object whose "command" names a command.
    // Keys it does not define are ignored.
    static EditorScriptDefaultResponse decode(const QByteArray &bytes);
};

// A DOWNLOAD_FILE message: a file the page hands over. A missing or null key is absent.
struct EditorScriptFileResponse {
    EditorScriptResponseCommand command;
    // The file's bytes in Base64.
    std::optional<QString> data;
    // The name proposed to the user.
    std::optional<QString> filename;
    std::optional<QString> fileExtension;

    // Throws DecodingError as EditorScriptDefaultResponse does, and for an optional key that
    // holds something other than text.
    static EditorScriptFileResponse decode(const QByteArray &bytes);
};

}  // namespace Orthova

// Coded as its raw value; decoding any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<Orthova::EditorScriptResponseCommand>
    : Platform::RawValueJsonCoding<Orthova::EditorScriptResponseCommand> {};
