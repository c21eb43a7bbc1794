#include "Platform/Network/HTTPHeaderFields.h"

namespace Platform {

std::optional<QString> headerValue(const HTTPHeaderFields &fields, const QString &name) {
    if (auto exact = fields.find(name); exact != fields.end())
        return exact->second;
    for (const auto &[fieldName, value] : fields) {
        if (fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QString canonicalHeaderName(const QString &name) {
    QString result = name.toLower();
    bool startsWord = true;
    for (QChar &character : result) {
        if (startsWord)
            character = character.toUpper();
        startsWord = character == u'-';
    }
    return result;
}

}  // namespace Platform
