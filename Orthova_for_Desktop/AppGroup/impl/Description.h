#pragma once

#include <QString>
#include <QStringList>

namespace Orthova {

// Log-line renderings of values: a text in double quotes with '"' and '\' escaped, and a
// list as "[a, b]" ("[]" when empty).
QString quotedDescription(const QString &text);
QString arrayDescription(const QStringList &elementDescriptions);

}  // namespace Orthova
