#include "Platform/Json/Json.h"

namespace Platform {

std::optional<nlohmann::json> parseJson(const QByteArray &bytes, QString *reason) {
    try {
        return nlohmann::json::parse(bytes.cbegin(), bytes.cend());
    } catch (const nlohmann::json::parse_error &error) {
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
