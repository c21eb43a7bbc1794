#include "TNExperimentation/impl/SessionID.h"

#include "TNExperimentation/impl/DecimalInteger.h"

#include <QList>

namespace TNExperimentation {

namespace {
bool isBlank(QChar character) { return character == u'\t' || character.category() == QChar::Separator_Space; }

QStringView trimmedOfBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}
}  // namespace

std::optional<qint64> parseSessionID(QStringView setCookie) {
    for (const QStringView field : setCookie.split(u',')) {
        QStringView cookie = trimmedOfBlanks(field);
        if (const qsizetype attributes = cookie.indexOf(u';'); attributes >= 0)
            cookie = cookie.first(attributes);
        const QList<QStringView> parts = cookie.split(u'=');
        if (parts.size() != 2)
            continue;
        const QStringView name = trimmedOfBlanks(parts[0]);
        const QStringView value = trimmedOfBlanks(parts[1]);
        if (name != u"abIDV2" || value.isEmpty())
            continue;
        if (const std::optional<qint64> id = parseDecimalInteger(value))
            return id;
    }
    return std::nullopt;
}

}  // namespace TNExperimentation
