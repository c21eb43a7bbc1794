#pragma once

#include <QChar>
#include <QStringView>

namespace Orthova {

// Whether the text holds U+FE0F, which asks for the emoji presentation of the character
// before it. False for the empty text. Any thread.
inline bool containsVariationSelector16(QStringView text) { return text.contains(QChar(0xFE0F)); }

}  // namespace Orthova
