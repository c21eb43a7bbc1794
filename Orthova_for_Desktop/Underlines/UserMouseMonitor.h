#pragma once

#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>

namespace Orthova {

// The point of the user's last click, in the coordinates of the focused element's display.
// Main thread.
class UserMouseMonitor : public QObject, public Platform::SharedService<UserMouseMonitor> {
    Q_OBJECT

public:
    // The real monitor, following UserEventHandler's clicks from its creation: the program
    // installs none.
    static std::shared_ptr<UserMouseMonitor> makeStandIn();
    UserMouseMonitor();

    // Nothing until the first click.
    Platform::Published<std::optional<QPointF>> onMouseClick;

    // A click at a Qt global point: flipped to top-down about the primary screen, then mapped
    // into the focused display when one is known.
    static QPointF clickPoint(QPointF qtGlobal, const std::optional<FocusDisplayGeometry> &display);
};

}  // namespace Orthova
