#pragma once

#include <QString>
#include <QStringView>

namespace Orthova {

// User-perceived characters (ICU grapheme clusters). Any thread.

qsizetype characterCount(QStringView text);
// The first and the last character; empty for an empty text.
QString firstCharacter(QStringView text);
QString lastCharacter(QStringView text);

}  // namespace Orthova
