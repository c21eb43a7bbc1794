#include "Orthova_for_Desktop/MenuBar/PopoverPlacement.h"

#include <algorithm>

namespace Orthova {

using Platform::ScreenDescription;

namespace {
QRect availableOf(const ScreenDescription &screen) {
    return screen.availableGeometry.isEmpty() ? screen.geometry : screen.availableGeometry;
}

QRect guessOnPanel(const ScreenDescription &primary) {
    const QRect screen = primary.geometry;
    const QRect available = availableOf(primary);
    const int side = statusButtonGuessSide;
    const int x = available.right() + 1 - side;
    if (available.bottom() < screen.bottom() && available.top() == screen.top())
        return {x, screen.bottom() + 1 - side, side, side};
    return {x, screen.top(), side, side};
}

QPoint clamped(QPoint origin, QSize size, const QRect &available) {
    const int x = std::min(std::max(origin.x(), available.left()),
                           std::max(available.left(), available.right() + 1 - size.width()));
    const int y = std::min(std::max(origin.y(), available.top()),
                           std::max(available.top(), available.bottom() + 1 - size.height()));
    return {x, y};
}
}  // namespace

std::optional<QRect> statusButtonFrame(const StatusButtonFacts &facts) {
    if (!facts.itemVisible)
        return std::nullopt;
    if (facts.trayGeometry && !facts.trayGeometry->isEmpty())
        return facts.trayGeometry;
    if (facts.fallbackGeometry && !facts.fallbackGeometry->isEmpty())
        return facts.fallbackGeometry;
    const int side = statusButtonGuessSide;
    if (facts.lastActivation)
        return QRect(facts.lastActivation->x() - side / 2, facts.lastActivation->y() - side / 2, side, side);
    if (facts.primary)
        return guessOnPanel(*facts.primary);
    return std::nullopt;
}

// The screen the popover goes on: the one holding the anchor (else the first), without an anchor
// the one with the mouse (else the first).
std::optional<ScreenDescription> popoverScreen(const std::optional<QRect> &anchor,
                                               const QList<ScreenDescription> &screens,
                                               const std::optional<ScreenDescription> &screenWithMouse) {
    if (!anchor && screenWithMouse)
        return screenWithMouse;
    if (anchor) {
        const auto holding = std::ranges::find_if(
            screens, [&](const ScreenDescription &screen) { return screen.geometry.intersects(*anchor); });
        if (holding != screens.end())
            return *holding;
    }
    return screens.isEmpty() ? std::nullopt : std::optional<ScreenDescription>(screens.first());
}

QPoint popoverOrigin(const std::optional<QRect> &anchor, QSize size, const QList<ScreenDescription> &screens,
                     const std::optional<ScreenDescription> &screenWithMouse) {
    const std::optional<ScreenDescription> screen = popoverScreen(anchor, screens, screenWithMouse);
    if (!anchor) {
        if (!screen)
            return {};
        const QRect available = availableOf(*screen);
        return clamped({available.right() + 1 - size.width(), available.top()}, size, available);
    }
    const QPoint centred(anchor->x() + anchor->width() / 2 - size.width() / 2, 0);
    if (!screen)
        return {centred.x(), anchor->bottom() + 1};
    const bool upperHalf = 2 * anchor->y() + anchor->height() < 2 * screen->geometry.y() + screen->geometry.height();
    const int y = upperHalf ? anchor->bottom() + 1 : anchor->top() - size.height();
    return clamped({centred.x(), y}, size, availableOf(*screen));
}

std::optional<int> popoverHeightLimit(const std::optional<QRect> &anchor, const QList<ScreenDescription> &screens,
                                      const std::optional<ScreenDescription> &screenWithMouse) {
    const std::optional<ScreenDescription> screen = popoverScreen(anchor, screens, screenWithMouse);
    if (!screen)
        return std::nullopt;
    const QRect available = availableOf(*screen);
    if (!anchor)
        return available.height();
    // The room between the item and the far edge of the available area, on the side it opens to.
    const bool upperHalf = 2 * anchor->y() + anchor->height() < 2 * screen->geometry.y() + screen->geometry.height();
    const int room = upperHalf ? available.bottom() - anchor->bottom() : anchor->top() - available.top();
    return std::clamp(room, std::min(minimumPopoverHeight, available.height()), available.height());
}

}  // namespace Orthova
