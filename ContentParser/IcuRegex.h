#pragma once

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

namespace ContentParser {

// An ICU regular expression over UTF-16 text, compiled once; its match ranges are QString
// positions. Each search makes its own matcher, so threads may search with one at once.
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

}  // namespace ContentParser
