#include "Orthova_for_Desktop/Texts/Placeholders.h"

#include <unicode/regex.h>

#include <memory>

namespace Orthova {

namespace {
const QString placeholderStart = QStringLiteral("%{");

// One placeholder: no closing brace or line break inside, so two placeholders never merge.
// Compiled once; a pattern is immutable and shared by the matchers of all threads.
const icu::RegexPattern *placeholderPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern = []() -> std::unique_ptr<icu::RegexPattern> {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString(u"%\\{[^}\\n]+\\}"), 0, parseError, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}
}  // namespace

QString replacingPlaceholder(const QString &text, const QString &value) {
    const icu::RegexPattern *pattern = placeholderPattern();
    if (!pattern || !text.contains(placeholderStart))
        return text;
    // ICU reads the QString's UTF-16 in place, so match offsets are QString positions.
    const icu::UnicodeString input(false, reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status))
        return text;
    QString result;
    result.reserve(text.size() + value.size());
    qsizetype copied = 0;
    // The value is appended, not handed to ICU's replacement, which would read "$" and "\".
    while (matcher->find(status) && U_SUCCESS(status)) {
        const qsizetype start = matcher->start(status);
        const qsizetype end = matcher->end(status);
        result.append(QStringView(text).sliced(copied, start - copied)).append(value);
        copied = end;
    }
    if (U_FAILURE(status))
        return text;
    return result.append(QStringView(text).sliced(copied));
}

QString replacingPlaceholders(const QString &text, const QHash<QString, QString> &values) {
    QString result;
    qsizetype copied = 0;
    qsizetype start = text.indexOf(placeholderStart);
    while (start >= 0) {
        const qsizetype nameStart = start + placeholderStart.size();
        const qsizetype end = text.indexOf(QLatin1Char('}'), nameStart);
        if (end < 0)
            break;
        const auto value = values.constFind(text.sliced(nameStart, end - nameStart));
        if (value == values.constEnd()) {
            start = text.indexOf(placeholderStart, nameStart);
            continue;
        }
        result.append(QStringView(text).sliced(copied, start - copied)).append(*value);
        copied = end + 1;
        start = text.indexOf(placeholderStart, copied);
    }
    if (copied == 0)
        return text;
    return result.append(QStringView(text).sliced(copied));
}

}  // namespace Orthova
