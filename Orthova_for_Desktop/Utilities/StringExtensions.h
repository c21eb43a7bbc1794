#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

class QPainter;
class QRectF;

namespace Orthova {

// Standard Base64, padded and on one line, of the text's UTF-8 bytes.
QString base64Encoded(const QString &text);

// The text's decimal digits (Unicode Nd), in order, read as one base-10 number. Nothing when
// there is none, when any is not an ASCII digit ("٣" gives nothing), or when the number does
// not fit in 64 bits.
std::optional<qint64> digitsAsInt(QStringView text);

// Draws the text into rect, wrapped at word boundaries, in the application's default font and
// black; returns true, so it can end an image-drawing block.
bool draw(const QString &text, QPainter &painter, const QRectF &rect);

}  // namespace Orthova
