#include "Orthova_for_Desktop/WebWindows/EditorClipboardContent.h"

#include <QStringDecoder>

namespace Orthova {

using namespace Platform;

namespace {
std::optional<QByteArray> firstData(const QList<PasteboardItem> &items, const QStringList &types) {
    for (const PasteboardItem &item : items) {
        for (const QString &type : types) {
            if (std::optional<QByteArray> data = item.data(type))
                return data;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<EditorClipboardContent> EditorClipboardContent::of(const QList<PasteboardItem> &items) {
    if (std::optional<QByteArray> html = firstData(items, {QStringLiteral("text/html")}))
        return EditorClipboardContent{Kind::html, *html};
    if (std::optional<QByteArray> rtf =
            firstData(items, {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}))
        return EditorClipboardContent{Kind::rtf, *rtf};
    if (std::optional<QByteArray> text =
            firstData(items, {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}))
        return EditorClipboardContent{Kind::plainText, *text};
    return std::nullopt;
}

QString EditorClipboardContent::text() const {
    // Browsers write HTML in UTF-16 with a byte order mark or in UTF-8; both carry their mark.
    QStringDecoder decoder =
        kind == Kind::html ? QStringDecoder::decoderForHtml(data) : QStringDecoder(QStringDecoder::Utf8);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder(data);
}

}  // namespace Orthova
