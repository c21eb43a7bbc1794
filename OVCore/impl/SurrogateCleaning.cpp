#include "OVCore/impl/SurrogateCleaning.h"

#include "Platform/ValueCoding/HexDigit.h"

#include <optional>

namespace OVCore {

namespace {

char16_t unit(char c) { return char16_t(static_cast<unsigned char>(c)); }
char16_t unit(QChar c) { return c.unicode(); }
QByteArrayView viewOf(const QByteArray &text) { return text; }
QStringView viewOf(const QString &text) { return text; }

// The code unit of the escape "\uXXXX" at `at`, if there is one.
template <typename Text>
std::optional<char16_t> escapedUnit(const Text &text, qsizetype at) {
    if (at + unicodeEscapeLength > text.size() || unit(text[at]) != u'\\' || unit(text[at + 1]) != u'u')
        return std::nullopt;
    int value = 0;
    for (qsizetype i = at + 2; i < at + unicodeEscapeLength; ++i) {
        const int digit = Platform::hexDigitValue(unit(text[i]));
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return char16_t(value);
}

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

template <typename Text>
Text cleaned(const Text &json, std::size_t *removed) {
    std::size_t dropped = 0;
    Text result;
    qsizetype copiedUpTo = 0;
    qsizetype at = 0;
    const qsizetype size = json.size();
    while (at < size) {
        if (unit(json[at]) != u'\\') {
            ++at;
            continue;
        }
        const std::optional<char16_t> code = escapedUnit(json, at);
        if (!code || !(isHigh(*code) || isLow(*code))) {
            // Any other escape, "\\" included, is skipped whole so its second character
            // never starts an escape of its own.
            at += 2;
            continue;
        }
        if (isHigh(*code)) {
            const std::optional<char16_t> next = escapedUnit(json, at + unicodeEscapeLength);
            if (next && isLow(*next)) {
                at += 2 * unicodeEscapeLength;
                continue;
            }
        }
        if (dropped == 0)
            result.reserve(size);
        result.append(viewOf(json).sliced(copiedUpTo, at - copiedUpTo));
        at += unicodeEscapeLength;
        copiedUpTo = at;
        ++dropped;
    }
    if (removed)
        *removed = dropped;
    if (dropped == 0)
        return json;
    result.append(viewOf(json).sliced(copiedUpTo));
    return result;
}

}  // namespace

QByteArray removingUnpairedSurrogateEscapes(const QByteArray &json, std::size_t *removed) {
    return cleaned(json, removed);
}

QString removingUnpairedSurrogateEscapes(const QString &json, std::size_t *removed) { return cleaned(json, removed); }

}  // namespace OVCore
