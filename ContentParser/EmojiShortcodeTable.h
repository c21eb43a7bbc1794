#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace ContentParser {

// Shortcode → emoji, merged from the Spanish, Latin American Spanish, Italian, French,
// Portuguese, German, British and American English tables (a later table wins on equal keys)
// and three additions. Built once on first use, read-only afterwards; from any thread.
const QHash<QString, QString> &emojiShortcodeTable();

// The emoji of a complete shortcode, skin-tone suffix included (":waving_hand::skin-tone-2:").
std::optional<QString> emojiForShortcode(const QString &shortcode);

}  // namespace ContentParser
