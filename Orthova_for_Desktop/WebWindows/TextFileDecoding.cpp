#include "Orthova_for_Desktop/WebWindows/TextFileDecoding.h"

#include <QStringDecoder>

#include <unicode/ucsdet.h>

#include <memory>

namespace Orthova {

using namespace Platform;

namespace {
std::optional<QString> strictlyDecoded(const QByteArray &bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

struct CharsetDetectorCloser {
    void operator()(UCharsetDetector *detector) const { ucsdet_close(detector); }
};

Result<QString> detectedText(const QByteArray &bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, CharsetDetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status))
        return Failure(QStringLiteral("no character set detector: %1").arg(QString::fromLatin1(u_errorName(status))));
    ucsdet_setText(detector.get(), bytes.constData(), int32_t(bytes.size()), &status);
    const UCharsetMatch *match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || !match)
        return Failure(QStringLiteral("no character set matches the file"));
    // Converted text never holds more UTF-16 units than the file has bytes.
    QString text(qsizetype(bytes.size()) + 1, Qt::Uninitialized);
    const int32_t length =
        ucsdet_getUChars(match, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return Failure(
            QStringLiteral("the file is not %1 text").arg(QString::fromLatin1(ucsdet_getName(match, &status))));
    text.truncate(length);
    return text;
}
}  // namespace

Result<QString> decodedTextFile(const QByteArray &bytes) {
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes)) {
        if (std::optional<QString> text = strictlyDecoded(bytes, *bom))
            return *text;
        return Failure(QStringLiteral("the file does not hold the text its byte order mark names"));
    }
    if (std::optional<QString> text = strictlyDecoded(bytes, QStringConverter::Utf8))
        return *text;
    return detectedText(bytes);
}

}  // namespace Orthova
