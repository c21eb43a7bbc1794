#pragma once

#include "Platform/Accessibility/Wayland/CompositorWindows.h"
#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

namespace Platform {

// One window as our KWin script reports it, in global logical pixels.
struct KWinWindowReport {
    // KWin's internalId.
    QString id;
    // `geometry` is the frame of a window that decorates itself, else the buffer (its client
    // area, since KWin draws the decoration around it).
    CompositorWindow window;
    // bufferGeometry: the whole surface, shadows included.
    QRectF buffer;
    bool minimized = false;

    bool operator==(const KWinWindowReport &) const = default;
};

// The script's JSON for one window, each value checked: an id KWin gives (a UUID), a pid the
// kernel could give, finite rectangles of a sane size, a caption of sane length.
Result<KWinWindowReport> decodeKWinWindowReport(const QByteArray &json);

// Whether the text is a window id as KWin gives it; the empty text (no window) is not.
bool isKWinWindowId(const QString &id);

}  // namespace Platform
