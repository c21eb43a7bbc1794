#include "ScreenOverlay/impl/PaintedRegion.h"

#include <QBitmap>
#include <QImage>
#include <QWidget>

namespace ScreenOverlay {

QRegion paintedRegion(QWidget &window, const QRegion &areas) {
    QRegion painted;
    for (const QRect &area : areas) {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The children alone: the window's own background is clear.
        window.render(&image, QPoint(), QRegion(area), QWidget::DrawChildren);
        // A threshold at half alpha, not dithering: whole edges, no speckles.
        const QBitmap shown = QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither));
        painted += QRegion(shown).translated(area.topLeft());
    }
    return painted;
}

}  // namespace ScreenOverlay
