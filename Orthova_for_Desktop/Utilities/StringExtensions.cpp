#include "Orthova_for_Desktop/Utilities/StringExtensions.h"

#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRectF>

namespace Orthova {

QString base64Encoded(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

std::optional<qint64> digitsAsInt(QStringView text) {
    QString digits;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const bool pair = index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate();
        const char32_t scalar = pair ? QChar::surrogateToUcs4(text[index], text[index + 1]) : text[index].unicode();
        if (QChar::category(scalar) == QChar::Number_DecimalDigit)
            digits.append(text.mid(index, pair ? 2 : 1));
        index += pair ? 1 : 0;
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Accepts ASCII digits only and refuses what overflows.
    return parseSignedInteger(digits);
}

bool draw(const QString &text, QPainter &painter, const QRectF &rect) {
    painter.save();
    painter.setFont(QGuiApplication::font());
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::TextWordWrap, text);
    painter.restore();
    return true;
}

}  // namespace Orthova
