#pragma once

// Searches over UTF-16 text on ICU, for the document parsers: compiled patterns whose match
// ranges are QString positions, and a literal search that ignores case and diacritics.

#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace ContentParser::detail {

// An ICU regular expression, compiled once and used from one thread at a time.
class IcuRegex {
public:
    // Throws std::invalid_argument when the pattern does not compile. `flags` are ICU's
    // URegexpFlag bits (UREGEX_MULTILINE for anchors at line starts and ends).
    explicit IcuRegex(const QString &pattern, uint32_t flags = 0);
    ~IcuRegex();
    IcuRegex(IcuRegex &&) noexcept;
    IcuRegex &operator=(IcuRegex &&) noexcept;

    // Every match, left to right, without overlaps.
    std::vector<Platform::TextRange> matches(const QString &text) const;
    // The leftmost match; nothing when there is none.
    std::optional<Platform::TextRange> firstMatch(const QString &text) const;
    // Whether the pattern matches anywhere in the text.
    bool matchesAnywhere(const QString &text) const;
    // Every match replaced with the replacement, taken literally.
    QString replacingMatches(const QString &text, const QString &replacement) const;

private:
    std::unique_ptr<icu::RegexPattern> m_pattern;
};

// The text as a pattern that matches exactly it: every ASCII character other than a letter or
// a digit is escaped.
QString escapedForPattern(const QString &literal);

// U+2028 and U+0005, which word processors use for line breaks.
const IcuRegex &lineBreaksRegex();

// The first place where the text holds the needle, compared at the root collation's primary
// strength (case and diacritics ignored); nothing for an empty needle or none found. The
// range is the matched text's, whose length may differ from the needle's.
std::optional<Platform::TextRange> firstOccurrenceIgnoringCaseAndDiacritics(const QString &text, const QString &needle);

}  // namespace ContentParser::detail
