#pragma once

#include "Orthova_for_Desktop/FloatingWidget/State/WidgetRounding.h"

#include <QPainterPath>
#include <QRectF>

namespace Orthova {

// A widget button's outline: half the square's side as radius on the rounded side(s), square
// corners elsewhere.
QPainterPath widgetRoundedShape(WidgetRounding rounding, const QRectF &square);

}  // namespace Orthova
