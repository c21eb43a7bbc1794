#include "Orthova_for_Desktop/UIKit/CardShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orthova {

namespace {
struct CardShadowLayer {
    qreal opacity;
    qreal blurRadius;
};
constexpr CardShadowLayer cardShadowLayers[] = {{0.2, 5}, {0.4, 1}};
constexpr qreal cardOutlineWidth = 0.3;
constexpr qreal cardOutlineOpacity = 0.4;

QPainterPath cardShape(const QRectF &rect, qreal radius) {
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    return shape;
}

// Gaussian weights for a blur of radius (taken as two standard deviations), summing to 1.
std::vector<float> cardShadowKernel(qreal radius) {
    const qreal sigma = std::max<qreal>(radius / 2, 0.1);
    const int reach = int(std::ceil(3 * sigma));
    std::vector<float> weights(std::size_t(2 * reach + 1));
    float sum = 0;
    for (int offset = -reach; offset <= reach; ++offset)
        sum += weights[std::size_t(offset + reach)] = float(std::exp(-(offset * offset) / (2 * sigma * sigma)));
    for (float &weight : weights)
        weight /= sum;
    return weights;
}

// The alpha channel blurred along rows, then columns.
QImage blurredAlpha(const QImage &mask, qreal radius) {
    const std::vector<float> kernel = cardShadowKernel(radius);
    const int reach = int(kernel.size() / 2);
    const int width = mask.width();
    const int height = mask.height();
    std::vector<float> across(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int offset = -reach; offset <= reach; ++offset)
                if (const int from = x + offset; from >= 0 && from < width)
                    sum += kernel[std::size_t(offset + reach)] * row[from];
            across[std::size_t(y) * std::size_t(width) + std::size_t(x)] = sum;
        }
    }
    QImage blurred(mask.size(), QImage::Format_Alpha8);
    for (int y = 0; y < height; ++y) {
        uchar *row = blurred.scanLine(y);
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int offset = -reach; offset <= reach; ++offset)
                if (const int from = y + offset; from >= 0 && from < height)
                    sum += kernel[std::size_t(offset + reach)] *
                           across[std::size_t(from) * std::size_t(width) + std::size_t(x)];
            row[x] = uchar(std::lround(std::clamp(sum, 0.0F, 255.0F)));
        }
    }
    return blurred;
}

// Both shadows of a card of this size, outside its shape, on a margin of cardShadowExtent.
QPixmap cardShadowPixmap(const QSizeF &size, qreal radius, qreal devicePixelRatio) {
    const QString key = QStringLiteral("card-shadow:%1x%2:%3@%4")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    const QSizeF outer = size + QSizeF(2 * cardShadowExtent, 2 * cardShadowExtent);
    const QSize pixels = (outer * devicePixelRatio).toSize();
    const QPainterPath shape = cardShape(QRectF(QPointF(cardShadowExtent, cardShadowExtent), size), radius);
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        painter.fillPath(shape, Qt::black);
    }
    QImage shadows(pixels, QImage::Format_ARGB32_Premultiplied);
    shadows.fill(Qt::transparent);
    {
        QPainter painter(&shadows);
        for (const CardShadowLayer &layer : cardShadowLayers) {
            QImage tinted(pixels, QImage::Format_ARGB32_Premultiplied);
            tinted.fill(Qt::black);
            QPainter tint(&tinted);
            tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tint.drawImage(0, 0, blurredAlpha(mask, layer.blurRadius * devicePixelRatio));
            tint.end();
            painter.setOpacity(layer.opacity);
            painter.drawImage(0, 0, tinted);
        }
        // The card covers its own shadow: none is left under a translucent fill.
        painter.setOpacity(1);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(shape, Qt::black);
    }
    cached = QPixmap::fromImage(shadows);
    cached.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, cached);
    return cached;
}
}  // namespace

void paintCardShadowAndOutline(QPainter &painter, const QRectF &rect, qreal radius) {
    const qreal devicePixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    painter.save();
    painter.drawPixmap(rect.topLeft() - QPointF(cardShadowExtent, cardShadowExtent),
                       cardShadowPixmap(rect.size(), radius, devicePixelRatio));
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline(Qt::white);
    outline.setAlphaF(cardOutlineOpacity);
    painter.setPen(QPen(outline, cardOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cardShape(rect, radius));
    painter.restore();
}

CardShadowEffect::CardShadowEffect(qreal radius, QObject *parent) : QGraphicsEffect(parent), m_radius(radius) {}

QRectF CardShadowEffect::boundingRectFor(const QRectF &rect) const {
    return rect.adjusted(-cardShadowExtent, -cardShadowExtent, cardShadowExtent, cardShadowExtent);
}

void CardShadowEffect::draw(QPainter *painter) {
    // Through a pixmap of the source: drawing it directly leaves the painter clipped to it.
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->drawPixmap(offset, source);
    paintCardShadowAndOutline(*painter, QRectF(offset, source.deviceIndependentSize()), m_radius);
}

}  // namespace Orthova
