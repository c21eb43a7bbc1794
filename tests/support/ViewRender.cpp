#include "support/ViewRender.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QWidget>

#include <iostream>

namespace TestSupport {

QImage renderImage(QWidget &widget) {
    // Polishes and lays out the widget and its children as showing it would, without a window.
    widget.ensurePolished();
    if (QLayout *layout = widget.layout())
        layout->activate();
    if (!widget.testAttribute(Qt::WA_Resized))
        widget.resize(widget.sizeHint());
    return widget.grab().toImage();
}

int pixelsOfColor(const QImage &image, const QColor &color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == color.rgb() ? 1 : 0;
    return count;
}

QString saveRender(const QImage &image, const QString &relativePath) {
    const QString path = QDir::current().filePath(QStringLiteral("test-output/") + relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path))
        return {};
    std::cout << "wrote " << path.toStdString() << '\n';
    return path;
}

QString saveRender(QWidget &widget, const QString &relativePath) {
    return saveRender(renderImage(widget), relativePath);
}

}  // namespace TestSupport
