#pragma once

#include <QHash>
#include <QString>

namespace Orthova {

// Placeholders in localized texts are "%{name}". Values are inserted as they stand: a value
// is never read as a pattern, and placeholders inside a value are not replaced.

// text with every placeholder, whatever its name, replaced by value. Placeholders are
// replaced one by one, so the words between two of them stay.
QString replacingPlaceholder(const QString &text, const QString &value);

// text with each placeholder whose name is in values replaced by that name's value; a
// placeholder with another name stays as it is.
QString replacingPlaceholders(const QString &text, const QHash<QString, QString> &values);

}  // namespace Orthova
