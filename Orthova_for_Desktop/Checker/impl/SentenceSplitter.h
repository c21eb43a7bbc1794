#pragma once

#include "Platform/Accessibility/TextRange.h"

#include <QList>
#include <QString>

namespace Orthova {

// The text's sentences by ICU's sentence rules, in text order, in UTF-16 units; each keeps
// the spaces after it, so together they cover the text.
QList<Platform::TextRange> splitSentences(const QString &text);

}  // namespace Orthova
