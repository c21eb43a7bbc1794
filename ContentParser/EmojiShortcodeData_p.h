#pragma once

#include <cstddef>
#include <iterator>

namespace ContentParser::detail {

struct EmojiShortcodePair {
    const char16_t *shortcode;
    const char16_t *emoji;
};

struct EmojiShortcodeList {
    const EmojiShortcodePair *pairs;
    std::size_t count;
};

// One table per language, generated at build time (scripts/gen-emoji-tables), in merge order.
extern const EmojiShortcodeList spanishEmojiShortcodes;
extern const EmojiShortcodeList latinAmericanSpanishEmojiShortcodes;
extern const EmojiShortcodeList italianEmojiShortcodes;
extern const EmojiShortcodeList frenchEmojiShortcodes;
extern const EmojiShortcodeList portugueseEmojiShortcodes;
extern const EmojiShortcodeList germanEmojiShortcodes;
extern const EmojiShortcodeList britishEnglishEmojiShortcodes;
extern const EmojiShortcodeList englishEmojiShortcodes;

}  // namespace ContentParser::detail
