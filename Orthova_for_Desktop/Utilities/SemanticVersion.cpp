#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"

#include "Platform/Json/JsonReader.h"

#include <QList>

#include <charconv>
#include <string>
#include <vector>

namespace Orthova {

using namespace Platform;

std::optional<qint64> parseSignedInteger(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty())
        return std::nullopt;
    std::string digits = negative ? "-" : "";
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
        digits += char(character.unicode());
    }
    qint64 value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

SemanticVersion::SemanticVersion(const QString &text) {
    std::vector<qint64> numbers;
    for (const QStringView piece : QStringView(text).split(u'.', Qt::SkipEmptyParts)) {
        if (const auto number = parseSignedInteger(piece))
            numbers.push_back(*number);
    }
    if (numbers.empty())
        throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                            QStringLiteral("Can't parse version string: ") + text);
    major = numbers[0];
    minor = numbers.size() > 1 ? numbers[1] : 0;
    patch = numbers.size() > 2 ? numbers[2] : 0;
}

QString SemanticVersion::description() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch); }

void from_json(const nlohmann::json &json, SemanticVersion &version) {
    version = SemanticVersion(JsonReader(json).string());
}

}  // namespace Orthova
