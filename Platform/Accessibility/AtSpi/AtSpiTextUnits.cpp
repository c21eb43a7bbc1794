#include "Platform/Accessibility/AtSpi/AtSpiTextUnits.h"

#include <algorithm>

namespace Platform {

AtSpiTextUnits::AtSpiTextUnits(QString text, bool countsUtf16) : m_text(std::move(text)), m_countsUtf16(countsUtf16) {}

int64_t AtSpiTextUnits::toCharacters(int64_t utf16) const {
    const int64_t bounded = std::clamp<int64_t>(utf16, 0, m_text.size());
    if (m_countsUtf16)
        return bounded;
    int64_t characters = 0;
    for (int64_t unit = 0; unit < bounded; ++unit) {
        // The low half of a pair belongs to the character its high half began.
        if (!(m_text.at(unit).isLowSurrogate() && unit > 0 && m_text.at(unit - 1).isHighSurrogate()))
            ++characters;
    }
    // An offset between the halves of a pair rounds down to the pair's start.
    if (bounded > 0 && bounded < m_text.size() && m_text.at(bounded).isLowSurrogate() &&
        m_text.at(bounded - 1).isHighSurrogate())
        --characters;
    return characters;
}

int64_t AtSpiTextUnits::toUtf16(int64_t characters) const {
    if (m_countsUtf16)
        return std::clamp<int64_t>(characters, 0, m_text.size());
    int64_t unit = 0;
    for (int64_t counted = 0; counted < characters && unit < m_text.size(); ++counted) {
        const bool pair =
            m_text.at(unit).isHighSurrogate() && unit + 1 < m_text.size() && m_text.at(unit + 1).isLowSurrogate();
        unit += pair ? 2 : 1;
    }
    return unit;
}

TextRange AtSpiTextUnits::toCharacters(TextRange utf16) const {
    const int64_t start = toCharacters(utf16.location);
    return {start, toCharacters(utf16.location + utf16.length) - start};
}

TextRange AtSpiTextUnits::toUtf16(TextRange characters) const {
    const int64_t start = toUtf16(characters.location);
    return {start, toUtf16(characters.location + characters.length) - start};
}

int64_t AtSpiTextUnits::characterCount() const { return toCharacters(int64_t(m_text.size())); }

}  // namespace Platform
