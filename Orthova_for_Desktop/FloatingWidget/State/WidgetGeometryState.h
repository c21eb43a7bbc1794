#pragma once

#include "Platform/Published/Published.h"
#include "Platform/Services/ServiceSlot.h"

#include <QRectF>

#include <memory>

namespace Orthova {

// The floating widget's geometry, shared by its pieces and the proposal card. Main actor.
class WidgetGeometryState : public Platform::SharedService<WidgetGeometryState> {
public:
    // A fresh state: the program installs none; tests may install their own.
    static std::shared_ptr<WidgetGeometryState> makeStandIn();

    // The widget window's frame in global coordinates (y up from the primary screen's bottom);
    // all zero until the widget is placed.
    Platform::Published<QRectF> widgetFrame;
};

}  // namespace Orthova
