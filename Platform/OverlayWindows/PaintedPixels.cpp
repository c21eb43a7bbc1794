#include "Platform/OverlayWindows/PaintedPixels.h"

#include <QImage>
#include <QtMath>

#include <cstring>
#include <utility>
#include <vector>

namespace Platform {

namespace {

using Runs = std::vector<std::pair<int, int>>;

// Premultiplied or not, a pixel has at least half alpha exactly when the alpha byte's top bit is
// set; eight bytes hold two pixels, so whole stretches of clear or painted pixels go by in pairs.
constexpr quint32 halfAlphaBit = 0x80000000u;
constexpr quint64 halfAlphaBits = 0x8000000080000000ull;

bool painted(QRgb pixel) { return pixel & halfAlphaBit; }

quint64 pairAt(const QRgb *row, int x) {
    quint64 pair;
    std::memcpy(&pair, row + x, sizeof pair);
    return pair;
}

// The painted runs of one row as [start, end) columns.
void runsOf(const QRgb *row, int left, int right, Runs &runs) {
    runs.clear();
    int x = left;
    while (x < right) {
        while (x + 2 <= right && !(pairAt(row, x) & halfAlphaBits))
            x += 2;
        while (x < right && !painted(row[x]))
            ++x;
        const int start = x;
        while (x + 2 <= right && (pairAt(row, x) & halfAlphaBits) == halfAlphaBits)
            x += 2;
        while (x < right && painted(row[x]))
            ++x;
        if (x > start)
            runs.emplace_back(start, x);
    }
}

}  // namespace

QRegion paintedPixels(const QImage &source, const QRect &within) {
    const QRect area = within.intersected(source.rect());
    if (area.isEmpty())
        return {};
    const bool direct =
        source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_ARGB32;
    const QImage converted = direct ? QImage() : source.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage &image = direct ? source : converted;
    const QPoint origin = direct ? QPoint() : area.topLeft();

    // Rows with the same runs as the row above grow the band above; QRegion takes the banded,
    // sorted rectangles as they are.
    std::vector<QRect> rectangles;
    std::size_t bandStart = 0;
    Runs previous;
    Runs current;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y - origin.y()));
        runsOf(row, area.left() - origin.x(), area.right() + 1 - origin.x(), current);
        if (!current.empty() && current == previous) {
            for (std::size_t index = bandStart; index < rectangles.size(); ++index)
                rectangles[index].setBottom(y);
            continue;
        }
        bandStart = rectangles.size();
        for (const auto &[start, end] : current)
            rectangles.emplace_back(start + origin.x(), y, end - start, 1);
        std::swap(previous, current);
    }
    QRegion region;
    region.setRects(rectangles.data(), int(rectangles.size()));
    return region;
}

QRegion logicalRegion(const QRegion &pixels, qreal devicePixelRatio) {
    if (qFuzzyCompare(devicePixelRatio, 1.0) || devicePixelRatio <= 0)
        return pixels;
    QRegion logical;
    for (const QRect &rect : pixels)
        logical += QRect(QPoint(qFloor(rect.left() / devicePixelRatio), qFloor(rect.top() / devicePixelRatio)),
                         QPoint(qCeil((rect.right() + 1) / devicePixelRatio) - 1,
                                qCeil((rect.bottom() + 1) / devicePixelRatio) - 1));
    return logical;
}

}  // namespace Platform
