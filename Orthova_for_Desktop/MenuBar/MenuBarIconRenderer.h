#pragma once

#include "Orthova_for_Desktop/MenuBar/MenuBarIcons.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarLook.h"
#include "Orthova_for_Desktop/MenuBar/NotificationState.h"

#include <QColor>
#include <QImage>

namespace Orthova {

// What one frame of the menu-bar item is drawn from.
struct MenuBarFrame {
    MenuBarLook look;
    MenuBarBadge badge = MenuBarBadge::none;
    // The ring's turn in degrees, clockwise.
    qreal ringAngle = 0;
};

// The item as one image of side logical pixels at the pixel ratio: the background, the ring,
// the icon at its opacity, the title (trays show no text) and the badge at the upper right.
// Template images take tint.
QImage composeMenuBarIcon(const MenuBarFrame &frame, const MenuBarIcons &icons, int side, qreal devicePixelRatio,
                          const QColor &tint);

}  // namespace Orthova
