#pragma once

#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <cstdint>

namespace Platform {

// Converts between the UTF-16 units the design counts and the characters (code points) AT-SPI
// counts, over one element's text. A toolkit that already counts UTF-16 (Qt) converts nothing.
class AtSpiTextUnits {
public:
    AtSpiTextUnits(QString text, bool countsUtf16);

    const QString &text() const { return m_text; }
    // The character offset of a UTF-16 offset; an offset inside a pair rounds down. Clamped to the text.
    int64_t toCharacters(int64_t utf16) const;
    // The UTF-16 offset of a character offset; clamped to the text.
    int64_t toUtf16(int64_t characters) const;
    TextRange toCharacters(TextRange utf16) const;
    TextRange toUtf16(TextRange characters) const;
    // The text's length in its own units.
    int64_t characterCount() const;

private:
    QString m_text;
    bool m_countsUtf16;
};

}  // namespace Platform
