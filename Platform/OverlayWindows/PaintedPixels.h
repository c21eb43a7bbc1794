#pragma once

#include <QRect>
#include <QRegion>

class QImage;

namespace Platform {

// The pixels of the image inside within (device pixels) that are painted with at least half
// alpha: anti-aliased edges stay whole and faint shadows fall out. One pass over the rows, whose
// runs are banded as they are found. Any thread.
QRegion paintedPixels(const QImage &image, const QRect &within);

// A region of device pixels in logical coordinates at that ratio, every pixel that is partly
// covered counted whole.
QRegion logicalRegion(const QRegion &pixels, qreal devicePixelRatio);

}  // namespace Platform
