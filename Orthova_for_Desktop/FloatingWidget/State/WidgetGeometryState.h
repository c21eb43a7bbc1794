#pragma once

#include "Platform/Published/Published.h"

#include <QRectF>

namespace Orthova {

// The floating widget's geometry, shared by its pieces and the proposal card. Main actor.
class WidgetGeometryState {
public:
    // The one instance, made on first use and kept.
    static WidgetGeometryState &shared();

    // The widget window's frame in global coordinates (y up from the primary screen's bottom);
    // all zero until the widget is placed.
    Platform::Published<QRectF> widgetFrame;
};

}  // namespace Orthova
