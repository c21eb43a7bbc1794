#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QWidget;

namespace TestSupport {

// Lays out a widget that was never shown, grabs it and writes it as a PNG to
// test-output/<relativePath> in the test's working folder (build/tests/), printing the path so
// the developer can look at it. Returns the path, or an empty text when it could not be written.
QString saveRender(QWidget &widget, const QString &relativePath);
// The same for an image drawn by the test itself.
QString saveRender(const QImage &image, const QString &relativePath);

// The widget as saveRender draws it, at a device pixel ratio of 1.
QImage renderImage(QWidget &widget);

// How many of the image's pixels are exactly the colour given (alpha left out).
int pixelsOfColor(const QImage &image, const QColor &color);

}  // namespace TestSupport
