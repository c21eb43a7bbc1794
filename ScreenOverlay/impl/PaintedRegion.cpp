#include "ScreenOverlay/impl/PaintedRegion.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <span>
#include <vector>

namespace ScreenOverlay {

namespace {

constexpr int paintedRegionAlphaThreshold = 128;

// The row's runs of shown pixels, as one-pixel-high rectangles at y.
std::vector<QRect> paintedRegionRuns(const QImage &image, int y) {
    std::vector<QRect> runs;
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    const int width = image.width();
    for (int x = 0; x < width;) {
        while (x < width && qAlpha(pixels[x]) < paintedRegionAlphaThreshold)
            ++x;
        const int start = x;
        while (x < width && qAlpha(pixels[x]) >= paintedRegionAlphaThreshold)
            ++x;
        if (x > start)
            runs.emplace_back(start, y, x - start, 1);
    }
    return runs;
}

// The image's shown pixels as y-x bands, each run of rows with the same spans one band.
QRegion paintedRegionOfImage(const QImage &image) {
    std::vector<QRect> rectangles;
    std::size_t band = 0;  // where the last row's band starts in rectangles
    for (int y = 0; y < image.height(); ++y) {
        const std::vector<QRect> runs = paintedRegionRuns(image, y);
        const std::span last = std::span(rectangles).subspan(band);
        const bool sameSpans = std::ranges::equal(
            last, runs, [](const QRect &a, const QRect &b) { return a.left() == b.left() && a.width() == b.width(); });
        if (!last.empty() && sameSpans) {
            for (QRect &rectangle : last)
                rectangle.setBottom(y);
            continue;
        }
        band = rectangles.size();
        rectangles.insert(rectangles.end(), runs.begin(), runs.end());
    }
    QRegion region;
    region.setRects(rectangles.data(), int(rectangles.size()));
    return region;
}

}  // namespace

QRegion paintedRegion(QWidget &window, const QRegion &areas) {
    QRegion painted;
    for (const QRect &area : areas) {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The children alone: the window's own background is clear.
        window.render(&image, QPoint(), QRegion(area), QWidget::DrawChildren);
        painted += paintedRegionOfImage(image).translated(area.topLeft());
    }
    return painted;
}

}  // namespace ScreenOverlay
