#include "Platform/Logging/Logger.h"
#include "Platform/ValueCoding/FixedPoint.h"

#include <openssl/evp.h>

#include <QList>
#include <QStringView>

#include <optional>
#include <string>

namespace Platform {

namespace {

const QString privateMark = QStringLiteral("<private>");
const QString missingArgument = QStringLiteral("(null)");

// The hashed form of a masked value: enough of a SHA-256 to tell values apart, too little to recover them.
QString maskHash(const QString &text) {
    constexpr int shownBytes = 16;
    const QByteArray utf8 = text.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(utf8.constData(), size_t(utf8.size()), digest, &digestLength, EVP_sha256(), nullptr) != 1)
        return privateMark;
    const QByteArray shown(reinterpret_cast<const char *>(digest), shownBytes);
    return QStringLiteral("<mask.hash: '") + QString::fromLatin1(shown.toBase64()) + QStringLiteral("'>");
}

// One parsed "%..." specifier.
struct Specifier {
    qsizetype length = 0;  // characters of the format it spans
    QChar conversion;
    std::optional<int> precision;
    bool markedPublic = false;
    bool markedPrivate = false;
    bool maskHash = false;
    bool boolean = false;  // "%{bool}d": true or false
};

bool isTextConversion(QChar conversion) { return conversion == u's' || conversion == u'@'; }

bool isKnownConversion(QChar conversion) {
    return isTextConversion(conversion) || conversion == u'd' || conversion == u'i' || conversion == u'u' ||
           conversion == u'x' || conversion == u'f';
}

// Reads the specifier that starts at format[start] == '%'; nullopt when it is not one we know.
std::optional<Specifier> parseSpecifier(QStringView format, qsizetype start) {
    Specifier specifier;
    qsizetype position = start + 1;
    if (position < format.size() && format[position] == u'{') {
        const qsizetype close = format.indexOf(u'}', position);
        if (close < 0)
            return std::nullopt;
        for (QStringView word : format.sliced(position + 1, close - position - 1).split(u',')) {
            word = word.trimmed();
            if (word == u"public")
                specifier.markedPublic = true;
            else if (word == u"private" || word == u"sensitive")
                specifier.markedPrivate = true;
            else if (word == u"mask.hash")
                specifier.maskHash = true;
            else if (word == u"bool")
                specifier.boolean = true;
        }
        position = close + 1;
    }
    if (position < format.size() && format[position] == u'.') {
        qsizetype digitsEnd = position + 1;
        while (digitsEnd < format.size() && format[digitsEnd].isDigit())
            ++digitsEnd;
        if (digitsEnd == position + 1)
            return std::nullopt;
        specifier.precision = format.sliced(position + 1, digitsEnd - position - 1).toInt();
        position = digitsEnd;
    }
    for (int lengthModifiers = 0; lengthModifiers < 2 && position < format.size() && format[position] == u'l';
         ++lengthModifiers)
        ++position;
    if (position >= format.size() || !isKnownConversion(format[position]))
        return std::nullopt;
    specifier.conversion = format[position];
    if (specifier.precision && specifier.conversion != u'f')
        return std::nullopt;
    specifier.length = position + 1 - start;
    return specifier;
}

// A negative integer read as unsigned, at the width of the type it came from.
quint64 asUnsigned(qint64 value, int integerBytes) {
    const quint64 bits = quint64(value);
    return integerBytes >= 8 ? bits : bits & ((quint64(1) << (8 * integerBytes)) - 1);
}

QString formatArgument(const Specifier &specifier, const LogArgument &argument) {
    const QChar conversion = specifier.conversion;
    if (conversion == u'f') {
        const int precision = specifier.precision.value_or(6);
        if (const auto *value = std::get_if<double>(&argument.number))
            return fixedPoint(*value, precision);
        if (const auto *value = std::get_if<qint64>(&argument.number))
            return fixedPoint(double(*value), precision);
        if (const auto *value = std::get_if<quint64>(&argument.number))
            return fixedPoint(double(*value), precision);
        return argument.text;
    }
    if (conversion == u'd' || conversion == u'i' || conversion == u'u' || conversion == u'x') {
        if (specifier.boolean) {
            if (const auto *value = std::get_if<qint64>(&argument.number))
                return *value != 0 ? QStringLiteral("true") : QStringLiteral("false");
            if (const auto *value = std::get_if<quint64>(&argument.number))
                return *value != 0 ? QStringLiteral("true") : QStringLiteral("false");
        }
        const int base = conversion == u'x' ? 16 : 10;
        if (const auto *value = std::get_if<qint64>(&argument.number)) {
            if (conversion == u'd' || conversion == u'i')
                return QString::number(*value);
            return QString::number(asUnsigned(*value, argument.integerBytes), base);
        }
        if (const auto *value = std::get_if<quint64>(&argument.number))
            return QString::number(*value, base);
    }
    return argument.text;
}

bool isPrivate(const Specifier &specifier, const LogArgument &argument) {
    if (specifier.markedPrivate)
        return true;
    if (specifier.markedPublic)
        return false;
    return isTextConversion(specifier.conversion) && !argument.isScalar;
}

}  // namespace

RenderedMessage renderLogMessage(std::string_view format, const std::vector<LogArgument> &arguments) {
    const QString text = QString::fromUtf8(format.data(), qsizetype(format.size()));
    RenderedMessage message;
    message.redacted.reserve(text.size() + 32);
    message.revealed.reserve(text.size() + 32);
    const auto appendBoth = [&message](QStringView part) {
        message.redacted.append(part);
        message.revealed.append(part);
    };

    std::size_t nextArgument = 0;
    qsizetype literalStart = 0;
    qsizetype position = 0;
    while ((position = text.indexOf(u'%', position)) >= 0) {
        appendBoth(QStringView(text).sliced(literalStart, position - literalStart));
        if (position + 1 < text.size() && text[position + 1] == u'%') {
            appendBoth(u"%");
            position += 2;
        } else if (const auto specifier = parseSpecifier(text, position)) {
            if (nextArgument >= arguments.size()) {
                appendBoth(missingArgument);
            } else {
                const LogArgument &argument = arguments[nextArgument];
                if (specifier->maskHash) {
                    appendBoth(maskHash(argument.text));
                } else {
                    const QString shown = formatArgument(*specifier, argument);
                    message.redacted.append(isPrivate(*specifier, argument) ? privateMark : shown);
                    message.revealed.append(shown);
                }
            }
            ++nextArgument;
            position += specifier->length;
        } else {
            appendBoth(u"%");
            position += 1;
        }
        literalStart = position;
    }
    appendBoth(QStringView(text).sliced(literalStart));
    return message;
}

}  // namespace Platform
