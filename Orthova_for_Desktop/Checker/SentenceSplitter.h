#pragma once

#include "Platform/Accessibility/CFRange.h"

#include <QList>
#include <QString>

namespace Orthova {

// The text's sentences by ICU's sentence rules, in text order, in UTF-16 units; each keeps
// the spaces after it, so together they cover the text.
QList<Platform::CFRange> splitSentences(const QString &text);

}  // namespace Orthova
