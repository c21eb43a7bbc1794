#pragma once

// Searches over UTF-16 text on ICU, for the document parsers: pattern escaping, the line-break
// pattern, and a literal search that ignores case and diacritics.

#include "ContentParser/IcuRegex.h"
#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <optional>

namespace ContentParser::detail {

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
