#include "ContentParser/TextSearch_p.h"

#include <unicode/coll.h>
#include <unicode/regex.h>
#include <unicode/stsearch.h>

#include <stdexcept>

using Platform::TextRange;

namespace ContentParser {

namespace {
// ICU reads the QString's UTF-16 in place, so its offsets are QString positions.
icu::UnicodeString borrowed(const QString &text) {
    return icu::UnicodeString(false, reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}
}  // namespace

IcuRegex::IcuRegex(const QString &pattern, uint32_t flags) {
    UParseError parseError;
    UErrorCode status = U_ZERO_ERROR;
    m_pattern.reset(icu::RegexPattern::compile(borrowed(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !m_pattern)
        throw std::invalid_argument("pattern does not compile: " + pattern.toStdString());
}

IcuRegex::~IcuRegex() = default;
IcuRegex::IcuRegex(IcuRegex &&) noexcept = default;
IcuRegex &IcuRegex::operator=(IcuRegex &&) noexcept = default;

std::vector<TextRange> IcuRegex::matches(const QString &text) const {
    std::vector<TextRange> found;
    const icu::UnicodeString input = borrowed(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(input, status));
    if (U_FAILURE(status))
        return found;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        if (U_FAILURE(status))
            break;
        found.push_back(TextRange{start, end - start});
    }
    return found;
}

std::optional<TextRange> IcuRegex::firstMatch(const QString &text) const {
    const icu::UnicodeString input = borrowed(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status))
        return std::nullopt;
    const int32_t start = matcher->start(status);
    const int32_t end = matcher->end(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return TextRange{start, end - start};
}

bool IcuRegex::matchesAnywhere(const QString &text) const { return firstMatch(text).has_value(); }

QString IcuRegex::replacingMatches(const QString &text, const QString &replacement) const {
    QString result;
    qsizetype copied = 0;
    for (const TextRange &match : matches(text)) {
        result += QStringView(text).mid(copied, match.location - copied);
        result += replacement;
        copied = match.location + match.length;
    }
    result += QStringView(text).mid(copied);
    return result;
}

namespace detail {

QString escapedForPattern(const QString &literal) {
    QString escaped;
    escaped.reserve(literal.size() * 2);
    for (const QChar character : literal) {
        if (character.unicode() < 0x80 && !character.isLetterOrNumber())
            escaped += QLatin1Char('\\');
        escaped += character;
    }
    return escaped;
}

const IcuRegex &lineBreaksRegex() {
    static const IcuRegex pattern(QStringLiteral(u"[\u2028\u0005]"));
    return pattern;
}

std::optional<TextRange> firstOccurrenceIgnoringCaseAndDiacritics(const QString &text, const QString &needle) {
    if (needle.isEmpty() || text.isEmpty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::StringSearch search(borrowed(needle), borrowed(text), icu::Locale::getRoot(), nullptr, status);
    if (U_FAILURE(status))
        return std::nullopt;
    search.getCollator()->setStrength(icu::Collator::PRIMARY);
    search.reset();
    const int32_t start = search.first(status);
    if (U_FAILURE(status) || start == USEARCH_DONE)
        return std::nullopt;
    return TextRange{start, search.getMatchedLength()};
}

}  // namespace detail

}  // namespace ContentParser
