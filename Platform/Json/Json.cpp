#include "Platform/Json/Json.h"

namespace Platform {

namespace {

// Readers and the library's own dump and compare walk documents recursively, so a deeper
// document could exhaust the stack; no document of ours comes close.
constexpr int maximumDepth = 512;

// The offset of the first bracket that opens level maximumDepth + 1, outside strings.
std::optional<qsizetype> tooDeepAt(const QByteArray &bytes) {
    int depth = 0;
    bool inString = false;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const char character = bytes[index];
        if (inString) {
            if (character == '\\')
                ++index;
            else if (character == '"')
                inString = false;
        } else if (character == '"') {
            inString = true;
        } else if (character == '[' || character == '{') {
            if (++depth > maximumDepth)
                return index;
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> parseJson(const QByteArray &bytes, QString *reason) {
    if (const std::optional<qsizetype> offset = tooDeepAt(bytes)) {
        if (reason)
            *reason = QStringLiteral("nested more than %1 levels deep at byte %2").arg(maximumDepth).arg(*offset);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(bytes.cbegin(), bytes.cend());
    } catch (const nlohmann::json::exception &error) {
        // parse_error for bad syntax, out_of_range for a number beyond a double ("1e400").
        if (reason) {
            // Drop the library's "[json.exception.parse_error.101] " tag.
            const QString text = QString::fromUtf8(error.what());
            const qsizetype tagEnd = text.startsWith(QLatin1Char('[')) ? text.indexOf(QStringLiteral("] ")) : -1;
            *reason = tagEnd < 0 ? text : text.mid(tagEnd + 2);
        }
        return std::nullopt;
    }
}

}  // namespace Platform
