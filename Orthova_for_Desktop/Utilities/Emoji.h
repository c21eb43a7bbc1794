#pragma once

#include <QStringView>
#include <QtGlobal>

namespace Orthova {

// Emoji are counted per character (grapheme cluster): a character counts when its first
// scalar has the Emoji property and either has Emoji_Presentation or the character holds
// U+FE0F. So "1", "#" and U+2764 count only in their keycap or U+FE0F forms. Any thread.

qsizetype emojiCount(QStringView text);
bool containsEmoji(QStringView text);

}  // namespace Orthova
