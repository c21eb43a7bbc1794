#pragma once

#include "Orthova_for_Desktop/MenuBar/StatusSnapshot.h"

#include <QString>

#include <optional>

namespace Orthova {

// What the menu-bar item shows: its image by name, a title, the icon's opacity, the spinning
// ring, the background and what accessibility reads.
struct MenuBarLook {
    // An image of the menu-bar icons or a count image ("errorCount-7"); empty: none.
    QString imageName = QStringLiteral("menubar_icon_logo_fill");
    QString title;
    qreal opacity = 1;
    bool ring = false;
    bool background = true;
    QString accessibilityLabel = QStringLiteral("Checking");
    // The number of available issues, while the status shows proposals.
    std::optional<int> accessibilityValue;

    bool operator==(const MenuBarLook &) const = default;
};

// The look after a snapshot. Paused, blocked, disabled and floating-widget looks keep the
// opacity; blocked keeps the ring and background too. currentPause is the checker's pause read
// now, which the background and the label follow.
MenuBarLook apply(const MenuBarLook &previousLook, const StatusSnapshot &snapshot, bool showFloatingWidget,
                  const CheckingPauseState &currentPause);

}  // namespace Orthova
