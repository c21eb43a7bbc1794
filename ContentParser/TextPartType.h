#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>

namespace ContentParser {

// What a text part stands for in the checked text; decides the separator after it.
enum class TextPartType {
    inline_,      // a run inside a paragraph, or a plain text area's whole value
    inlineBlock,  // the last piece of an inline element when more text follows on its line
    placeholder,  // an object without checkable text that still takes a position
    block,        // the last piece of a paragraph or line, a cell, any self-contained element
};

// "inline", "inlineBlock", "placeholder", "block".
QString rawValue(TextPartType type);
// Nothing for any other text.
std::optional<TextPartType> textPartType(QStringView rawValue);

inline size_t qHash(TextPartType type, size_t seed = 0) noexcept { return ::qHash(rawValue(type), seed); }

// The string put after a part of each type.
struct TextPartSeparators {
    QString inline_;
    QString block;
    QString inlineBlock;
    QString placeholder;

    const QString &separator(TextPartType type) const;
    bool operator==(const TextPartSeparators &) const = default;
};

// U+2063 INVISIBLE SEPARATOR.
inline constexpr QChar invisibleSeparator{0x2063};

// The separators the checking controller builds every parser with: inline "", block two line
// feeds, inlineBlock and placeholder U+2063.
TextPartSeparators defaultTextPartSeparators();

}  // namespace ContentParser
