#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace ContentParser {

// What a text part stands for in the checked text; decides the separator after it.
class TextPartType : public Platform::RawValueEnumeration<TextPartType> {
public:
    enum Case {
        inline_,      // a run inside a paragraph, or a plain text area's whole value
        inlineBlock,  // the last piece of an inline element when more text follows on its line
        placeholder,  // an object without checkable text that still takes a position
        block,        // the last piece of a paragraph or line, a cell, any self-contained element
    };
    static constexpr std::size_t caseCount = block + 1;

    constexpr TextPartType(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "inline", "inlineBlock", "placeholder", "block".
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(TextPartType, TextPartType) = default;

private:
    Case m_case;
};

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
