#pragma once

#include "Platform/Screens/ScreenSource.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace Orthova {

// Where the menu-bar item can be found, in Qt's global coordinates.
struct StatusButtonFacts {
    // False while the preference hides the item: then there is no anchor.
    bool itemVisible = true;
    // The tray's own report of the icon (XEmbed trays give one).
    std::optional<QRect> trayGeometry;
    // The fallback button's frame.
    std::optional<QRect> fallbackGeometry;
    // Where the last click on the item was.
    std::optional<QPoint> lastActivation;
    // The primary screen, for the guess before any click.
    std::optional<Platform::ScreenDescription> primary;
};

// The side of the square that stands for an item whose place only a point or a guess gives.
inline constexpr int statusButtonGuessSide = 22;

// The first of: the tray's geometry, the fallback button, a square on the last click, a
// square at the right end of the primary screen's panel edge (the inset one, else the top).
std::optional<QRect> statusButtonFrame(const StatusButtonFacts &facts);

// The popover's top-left corner: centred on the anchor, below it when the anchor lies in the
// upper half of its screen and above it otherwise, kept inside the screen's available geometry
// (a popover too large sticks left and top). Without an anchor, the top-right corner of
// screenWithMouse (or the primary screen).
QPoint popoverOrigin(const std::optional<QRect> &anchor, QSize size, const QList<Platform::ScreenDescription> &screens,
                     const std::optional<Platform::ScreenDescription> &screenWithMouse);

// The shortest a popover's height limit gets beside an item at the far edge of its screen.
inline constexpr int minimumPopoverHeight = 200;

// The tallest the popover may be: on the screen popoverOrigin puts it on, the available room
// between the item and the far edge on the side it opens to (at least minimumPopoverHeight),
// the available height without an item; nothing without screens.
std::optional<int> popoverHeightLimit(const std::optional<QRect> &anchor,
                                      const QList<Platform::ScreenDescription> &screens,
                                      const std::optional<Platform::ScreenDescription> &screenWithMouse);

}  // namespace Orthova
