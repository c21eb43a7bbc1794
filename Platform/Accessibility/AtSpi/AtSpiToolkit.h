#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

// How a toolkit's accessibility bridge counts and measures, from its application's
// ToolkitName and ToolkitVersion.
struct AtSpiToolkit {
    // Qt passes its own UTF-16 positions.
    bool countsUtf16 = false;
    // Range extents (and a character's) reach one character past the end (Qt 5.15, 6.4).
    bool rangeEndsOnePastEnd = false;
    // Extents come in window coordinates whatever was asked (GTK 4): the screen position needs
    // the window's, from the window system.
    bool windowCoordinatesOnly = false;
    // LibreOffice (its application is "soffice"; GTK 3's window holding LibreOffice's own
    // widgets): the root pane of its widgets, and all inside it, lie where its GTK parent lies
    // less the height of GTK's menu bar above, until a pointer event reaches the window. They are
    // moved by the difference to that parent, which GTK places right.
    bool panesLagTheirWindow = false;
    // Range extents are answered (GTK 4 answers none): else the union of character extents.
    bool answersRangeExtents = true;
    // ScrollSubstringTo is answered (GTK 4.8 lets it time out).
    bool answersScrolling = true;
    // GetText reads an end offset of -1 as the text's end (GTK 4.8's entries clamp it to 0 and
    // answer nothing): else the end is asked as the character count.
    bool readsToTheEndAtMinusOne = true;
    // SetSelection and AddSelection are answered as asked (GTK 4.8's text view collapses the
    // selection SetSelection sets, and answers AddSelection in a type its bus drops, so the call
    // waits out the time-out): else the selection is cleared with the caret and added unanswered.
    bool answersSelecting = true;

    bool operator==(const AtSpiToolkit &) const = default;
};

AtSpiToolkit atSpiToolkit(const QString &name, const QString &version);

// The margins of a window with client-side decorations (its shadows, or its resize border),
// which lie inside its X window but outside the toolkit's window.
struct AtSpiFrameMargins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    bool operator==(const AtSpiFrameMargins &) const = default;
};

// The margins a _GTK_FRAME_EXTENTS property holds (left, right, top, bottom). Without one (a
// window manager that does not take frame extents gets none), the difference between the X
// window's size and the toolkit window's own, split evenly; none where that is unknown or not a
// margin.
AtSpiFrameMargins frameMargins(const std::optional<std::vector<uint32_t>> &property, QSizeF xWindow,
                               std::optional<QSizeF> toolkitWindow);

// A rectangle in a toolkit's window coordinates on the screen, in pixels: the window's origin
// is the X window's (root coordinates) moved inside the shadow margins.
QRectF screenRectFromWindow(const QRectF &inWindow, const QPointF &xWindowOrigin, const AtSpiFrameMargins &margins);

}  // namespace Platform
