#pragma once

#include <QHash>
#include <QString>

namespace ContentParser::detail {

// A new merged table, as emojiShortcodeTable() builds it once; for measuring that build.
QHash<QString, QString> mergedEmojiShortcodeTable();

}  // namespace ContentParser::detail
