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

QPoint popoverOrigin(const std::optional<QRect> &anchor, QSize size, const QList<ScreenDescription> &screens,
                     const std::optional<ScreenDescription> &screenWithMouse) {
    if (!anchor) {
        const std::optional<ScreenDescription> screen =
            screenWithMouse ? screenWithMouse
                            : (screens.isEmpty() ? std::nullopt : std::optional<ScreenDescription>(screens.first()));
        if (!screen)
            return {};
        const QRect available = availableOf(*screen);
        return clamped({available.right() + 1 - size.width(), available.top()}, size, available);
    }
    const auto holding = std::ranges::find_if(
        screens, [&](const ScreenDescription &screen) { return screen.geometry.intersects(*anchor); });
    const QPoint centred(anchor->x() + anchor->width() / 2 - size.width() / 2, 0);
    if (holding == screens.end() && screens.isEmpty())
        return {centred.x(), anchor->bottom() + 1};
    const ScreenDescription &screen = holding != screens.end() ? *holding : screens.first();
    const bool upperHalf = 2 * anchor->y() + anchor->height() < 2 * screen.geometry.y() + screen.geometry.height();
    const int y = upperHalf ? anchor->bottom() + 1 : anchor->top() - size.height();
    return clamped({centred.x(), y}, size, availableOf(screen));
}

}  // namespace Orthova
