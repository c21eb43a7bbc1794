#include "ContentParser/EmojiShortcodeTable.h"
#include "ContentParser/EmojiShortcodeTable_p.h"

#include "ContentParser/EmojiShortcodeData_p.h"

#include <array>

namespace ContentParser {

namespace detail {
QHash<QString, QString> mergedEmojiShortcodeTable() {
    static const EmojiShortcodePair additions[] = {
        {u":thumbs_up:", u"\U0001F44D"},
        {u":daumen_rauf:", u"\U0001F44D"},
        {u":rocket_1:", u"\U0001F680"},
    };
    const std::array<EmojiShortcodeList, 9> tables{
        spanishEmojiShortcodes,
        latinAmericanSpanishEmojiShortcodes,
        italianEmojiShortcodes,
        frenchEmojiShortcodes,
        portugueseEmojiShortcodes,
        germanEmojiShortcodes,
        britishEnglishEmojiShortcodes,
        englishEmojiShortcodes,
        EmojiShortcodeList{additions, std::size(additions)},
    };
    std::size_t capacity = 0;
    for (const EmojiShortcodeList &table : tables)
        capacity += table.count;
    QHash<QString, QString> merged;
    merged.reserve(qsizetype(capacity));
    for (const EmojiShortcodeList &table : tables)
        for (std::size_t index = 0; index < table.count; ++index)
            merged.insert(QString::fromUtf16(table.pairs[index].shortcode),
                          QString::fromUtf16(table.pairs[index].emoji));
    merged.squeeze();
    return merged;
}
}  // namespace detail

const QHash<QString, QString> &emojiShortcodeTable() {
    static const QHash<QString, QString> table = detail::mergedEmojiShortcodeTable();
    return table;
}

std::optional<QString> emojiForShortcode(const QString &shortcode) {
    const QHash<QString, QString> &table = emojiShortcodeTable();
    const auto found = table.constFind(shortcode);
    return found == table.constEnd() ? std::nullopt : std::optional(*found);
}

}  // namespace ContentParser
