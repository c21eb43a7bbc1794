#pragma once

#include "Platform/Accessibility/WindowOriginRule.h"

#include <QMarginsF>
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
    // Where its window coordinates start (WindowOriginRule.h).
    ToolkitFamily family = ToolkitFamily::other;
    // Extents come in window coordinates whatever was asked (GTK 4): the screen position needs
    // the window's, from the window system.
    bool windowCoordinatesOnly = false;
    // Screen positions count from where the toolkit believes its window lies, which XWayland's
    // managers can mislead (weston 10 tells Qt its place inside the frame): they are moved by
    // the difference to where the server has the window. (Qt's window coordinates would do,
    // but it grows the extents of elements by the window's position.)
    bool placedByServerWindow = false;
    // LibreOffice (its application is "soffice"; GTK 3's window holding LibreOffice's own
    // widgets): the root pane of its widgets, and all inside it, lie where its GTK parent lies
    // less the height of GTK's menu bar above, until a pointer event reaches the window. They are
    // moved by the difference to that parent, which GTK places right.
    bool panesLagTheirWindow = false;
    // Range extents are answered (GTK 4 answers none): else the union of character extents.
    bool answersRangeExtents = true;
    // ScrollSubstringTo is answered, and as done (GTK 4.8 lets it time out; Qt 6.4 lacks it, and
    // Qt 6.8 answers it done for a text edit it failed to scroll).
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

// onXWayland: the application draws through XWayland, whose window managers may tell a
// toolkit the wrong place of its window.
AtSpiToolkit atSpiToolkit(const QString &name, const QString &version, bool onXWayland = false);

// The margins of a window with client-side decorations (its shadows, or its resize border),
// which lie inside its X window but outside the toolkit's window: those a _GTK_FRAME_EXTENTS
// property holds (left, right, top, bottom). Without one (a window manager that does not take
// frame extents gets none), the difference between the X window's size and the toolkit
// window's own, split evenly; or, where the toolkit window is its whole X window starting up
// and left of its own coordinates' origin (GTK 4.18), that much on each side. Nothing while
// that is unknown or not a margin: a window not laid out yet has no size, and one between two
// sizes may exceed its X window for a moment.
std::optional<QMarginsF> frameMargins(const std::optional<std::vector<uint32_t>> &property, QSizeF xWindow,
                                      std::optional<QRectF> toolkitWindow);

// Whether the property names the four margins.
bool namesFrameMargins(const std::optional<std::vector<uint32_t>> &property);

}  // namespace Platform
