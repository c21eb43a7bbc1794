#include "Orthova_for_Desktop/MenuBar/MenuBarIconRenderer.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QFont>
#include <QPainter>

namespace Orthova {

namespace {
// The item's design size: the badge sits at (13, 1), 8 × 8 with radius 3, on a 22 × 22 item.
constexpr qreal designSide = 22;
constexpr qreal badgeX = 13;
constexpr qreal badgeY = 1;
constexpr qreal badgeSide = 8;
constexpr qreal badgeRadius = 3;

void drawCentered(QPainter &painter, const QImage &image, qreal side) {
    if (image.isNull())
        return;
    const QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
    painter.drawImage(QRectF(QPointF((side - size.width()) / 2, (side - size.height()) / 2), size), image);
}
}  // namespace

QImage composeMenuBarIcon(const MenuBarFrame &frame, const MenuBarIcons &icons, int side, qreal devicePixelRatio,
                          const QColor &tint) {
    QImage canvas(QSize(side, side) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize imageSize(side, side);
    const MenuBarLook &look = frame.look;
    if (look.background)
        drawCentered(painter, icons.image(MenuBarIcons::backgroundName, imageSize, devicePixelRatio, tint), side);
    if (look.ring) {
        painter.save();
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(frame.ringAngle);
        painter.translate(-side / 2.0, -side / 2.0);
        drawCentered(painter, icons.image(MenuBarIcons::loadingName, imageSize, devicePixelRatio, tint), side);
        painter.restore();
    }
    painter.setOpacity(look.opacity);
    drawCentered(painter, icons.image(look.imageName, imageSize, devicePixelRatio, tint), side);
    if (!look.title.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(qRound(side * 0.8));
        painter.setFont(font);
        painter.setPen(tint);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, look.title);
    }
    painter.setOpacity(1);
    if (frame.badge != MenuBarBadge::none) {
        const qreal scale = side / designSide;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Assets::color(badgeColorName(frame.badge)));
        painter.drawRoundedRect(QRectF(badgeX * scale, badgeY * scale, badgeSide * scale, badgeSide * scale),
                                badgeRadius * scale, badgeRadius * scale);
    }
    return canvas;
}

}  // namespace Orthova
