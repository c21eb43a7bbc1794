#include "Orthova_for_Desktop/Assets/ColorTable.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace Orthova {

using namespace Platform;

namespace {

QColor rgba(const JsonReader &value) {
    const QString text = value.string();
    const bool hex = text.size() == 9 && text.startsWith(u'#') &&
                     std::all_of(text.begin() + 1, text.end(), [](QChar c) { return std::isxdigit(c.unicode()) != 0; });
    if (!hex)
        value.fail(DecodingError::Kind::DataCorrupted, QStringLiteral("expected \"#rrggbbaa\""));
    const uint packed = text.mid(1).toUInt(nullptr, 16);
    return QColor::fromRgb(packed >> 24, (packed >> 16) & 0xff, (packed >> 8) & 0xff, packed & 0xff);
}

}  // namespace

ColorTable ColorTable::parse(const QByteArray &json) {
    const Result<nlohmann::json> document = parseJson(json);
    if (!document)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {}, QStringLiteral("not valid JSON"));
    ColorTable table;
    for (const auto &[name, entry] : JsonReader(*document).object().entries()) {
        const JsonReader &values = entry.object({QStringLiteral("light"), QStringLiteral("dark")});
        table.m_entries.insert(name, {rgba(values[QStringLiteral("light")]), rgba(values[QStringLiteral("dark")])});
    }
    return table;
}

std::optional<QColor> ColorTable::color(const QString &name, Appearance appearance) const {
    const auto entry = m_entries.constFind(name);
    if (entry == m_entries.constEnd())
        return std::nullopt;
    return appearance == Appearance::dark ? entry->dark : entry->light;
}

}  // namespace Orthova
