#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QRectF>
#include <QSizeF>

#include <memory>

namespace Orthova {

// The floating widget's geometry in global coordinates (y up from the primary screen's
// bottom), shared by its pieces and the proposal card. Every assignment publishes. Main actor.
class WidgetGeometryState : public Platform::SharedService<WidgetGeometryState> {
public:
    // A fresh state: the program installs none; tests may install their own.
    static std::shared_ptr<WidgetGeometryState> makeStandIn();

    // The laid-out size of the widget's button row: 48 × 24 at rest, 72 × 24 under the pointer.
    Platform::Published<QSizeF> widgetSize{QSizeF(0, 0), Platform::Publication::everyAssignment};
    // The widget window's frame; all zero until the widget is placed.
    Platform::Published<QRectF> widgetFrame{QRectF(), Platform::Publication::everyAssignment};
    // A pending move of the widget window, done once and reset to zero; zero: none.
    Platform::Published<QRectF> widgetSnapFrame{QRectF(), Platform::Publication::everyAssignment};
    // The focused editor's frame, which the widget sits beside.
    Platform::Published<QRectF> editorFrame{QRectF(), Platform::Publication::everyAssignment};
    // The frame of the screen that holds the focused editor.
    Platform::Published<QRectF> screenFrame{QRectF(), Platform::Publication::everyAssignment};

    // Stores size unless both its width and its height equal the current size's.
    void updateWidgetSize(QSizeF size);
};

}  // namespace Orthova
