#include "Orthova_for_Desktop/Onboarding/ConfettiSprites.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace Orthova {

namespace {
// The smallest rectangle holding every pixel that is not wholly transparent.
QRect confettiCoveredRect(const QImage &image) {
    QRect covered;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                covered |= QRect(x, y, 1, 1);
    }
    return covered;
}
}  // namespace

ConfettiSprites::ConfettiSprites(const QImage &image, double opacity)
    : m_image(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      m_opacity(opacity),
      m_covered(confettiCoveredRect(m_image)),
      m_sprites(angleSteps) {}

const ConfettiSprites::Sprite &ConfettiSprites::at(double angle) {
    const double step = 2 * std::numbers::pi / angleSteps;
    int index = int(std::lround(angle / step) % angleSteps);
    if (index < 0)
        index += angleSteps;
    std::optional<Sprite> &sprite = m_sprites[std::size_t(index)];
    if (!sprite)
        sprite = turned(index * step);
    return *sprite;
}

ConfettiSprites::Sprite ConfettiSprites::turned(double angle) const {
    if (m_covered.isEmpty())
        return {};
    QTransform turn;
    turn.rotateRadians(angle);
    const QPointF centre(m_image.width() / 2.0, m_image.height() / 2.0);
    // A pixel more on each side for the smoothed edge.
    const QRect bounds = turn.mapRect(QRectF(m_covered).translated(-centre)).toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    painter.translate(-bounds.topLeft());
    painter.setTransform(turn, true);
    painter.drawImage(-centre, m_image);
    painter.end();
    return {std::move(image), bounds.topLeft()};
}

}  // namespace Orthova
