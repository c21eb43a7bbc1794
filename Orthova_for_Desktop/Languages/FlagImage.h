#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace Orthova {

// The flag "<name>.svg" from folder drawn at size; "not_found.svg" from the same folder when
// there is no such flag; a null image when neither can be drawn.
QImage flagImageNamed(const QString &name, const QSize &size, const QString &folder = QStringLiteral(":/flags"));

}  // namespace Orthova
