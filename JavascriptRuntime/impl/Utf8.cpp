#include "JavascriptRuntime/impl/Utf8.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace JavascriptRuntime::detail {

std::optional<QByteArray> encodeUtf8(const QString &text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<QString> decodeUtf8(const QByteArray &bytes) {
    // A byte order mark is kept as text, not taken away.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace JavascriptRuntime::detail
