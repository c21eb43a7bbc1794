#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace Platform {

// The typed JSON form of a settings suite. Booleans, numbers, texts, arrays and objects are
// plain JSON (integers stay integers); a date is {"$date": "<ISO-8601 UTC with ms>"} and
// data is {"$data": "<base64>"}.

// The value in the kind the suite stores (qlonglong, double, QString, QDateTime in UTC,
// QByteArray, QVariantList, QVariantMap, bool), or nothing when it has no stored form.
std::optional<QVariant> normalizedSettingsValue(const QVariant &value);

// Whether two stored values are the same, kind included (1 and 1.0 differ).
bool sameSettingsValue(const QVariant &left, const QVariant &right);

// The file text of a suite whose values are already normalized.
QByteArray encodeSettingsFile(const QVariantMap &values);
// The values of a file text, or nothing when it is not a JSON object.
std::optional<QVariantMap> decodeSettingsFile(const QByteArray &text);

}  // namespace Platform
