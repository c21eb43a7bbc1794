#pragma once

#include "Platform/Published/Published.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Orthova {

// What the one menu-bar hint says and does; its filler writes the fields before each showing
// and the bubble follows every change. Main thread.
class MenuBarHint : public QObject {
public:
    // Nothing shows the product logo.
    Platform::Published<std::optional<QIcon>> icon{std::nullopt, Platform::Publication::everyAssignment};
    Platform::Published<QString> title;
    Platform::Published<QString> subtitle;
    // Sent with the close event.
    Platform::Published<QString> trackingId;
    // How much farther than 20 points from the bubble's left edge the pointer line stands.
    Platform::Published<qreal> lineOffsetX{0};

    std::optional<std::function<void()>> closeAction;
    std::optional<std::function<void()>> clickAction;
};

}  // namespace Orthova
