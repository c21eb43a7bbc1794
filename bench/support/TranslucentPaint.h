#pragma once

#include "Platform/OverlayWindows/PaintedPixels.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

// One paint of the window as its backing store gets it: a render of its widgets into an ARGB
// image; with shaped (no compositing manager), also what Platform::TranslucentWindow reads of it
// after each paint, the pixels painted at half alpha or more.
inline void paintTranslucentWindow(QWidget &window, QImage &image, bool shaped) {
    image.fill(Qt::transparent);
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    if (shaped)
        benchmark::DoNotOptimize(Platform::logicalRegion(Platform::paintedPixels(image, image.rect()), 1));
}
