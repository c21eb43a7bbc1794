#include "Orthova_for_Desktop/AccountAndAnalytics/AccountEntryCoding.h"

#include "Orthova_for_Desktop/Utilities/StringExtensions.h"
#include "Platform/ValueCoding/HexDigit.h"

#include <QStringDecoder>

#include <charconv>

namespace Orthova::AccountEntryCoding {

namespace {
bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Qt's decoder skips characters outside the alphabet; the format does not.
std::optional<QByteArray> strictBase64Decoded(const QString &text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    qsizetype padding = 0;
    for (qsizetype index = 0; index < ascii.size(); ++index) {
        const char c = ascii[index];
        if (text[index].unicode() > 0x7f)
            return std::nullopt;
        if (c == '=') {
            ++padding;
            continue;
        }
        // Padding only at the end, at most two.
        if (padding > 0 || !isBase64Character(c))
            return std::nullopt;
    }
    if (padding > 2)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QString> utf8Text(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace

QString storageKey(const QString &entryName) {
    return QStringLiteral("topee") + base64Encoded(QStringLiteral("__topee_internal.sync.") + entryName);
}

QString encodedValue(const QString &value) { return base64Encoded(u'"' + value + u'"'); }

std::optional<QString> decodedValue(const QString &stored) {
    const std::optional<QByteArray> bytes = strictBase64Decoded(stored);
    if (!bytes)
        return std::nullopt;
    const std::optional<QString> text = utf8Text(*bytes);
    if (!text)
        return std::nullopt;
    QString value = strictlyPercentDecoded(*text).value_or(QString());
    value.remove(u'"');
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<QString> strictlyPercentDecoded(const QString &text) {
    QByteArray bytes;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype index = 0; index < utf8.size(); ++index) {
        if (utf8[index] != '%') {
            bytes.append(utf8[index]);
            continue;
        }
        if (index + 2 >= utf8.size())
            return std::nullopt;
        const int high = Platform::hexDigitValue(char16_t(uchar(utf8[index + 1])));
        const int low = Platform::hexDigitValue(char16_t(uchar(utf8[index + 2])));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        index += 2;
    }
    return utf8Text(bytes);
}

std::optional<qint64> decimalInteger(const QString &text) {
    // from_chars takes a "-" but no "+".
    const qsizetype signLength = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (text.size() == signLength)
        return std::nullopt;
    for (qsizetype index = signLength; index < text.size(); ++index) {
        if (text[index] < u'0' || text[index] > u'9')
            return std::nullopt;
    }
    const QByteArray ascii = text.mid(text.startsWith(u'+') ? 1 : 0).toLatin1();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (error != std::errc() || end != ascii.constData() + ascii.size())
        return std::nullopt;
    return value;
}

}  // namespace Orthova::AccountEntryCoding
