#include "Orthova_for_Desktop/Utilities/ImageExtensions.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Orthova {

QImage circular(const QImage &image) {
    const int side = std::max(1, std::min(image.width(), image.height()));
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    painter.drawImage(QRectF(0, 0, side, side), image);
    painter.end();
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

}  // namespace Orthova
