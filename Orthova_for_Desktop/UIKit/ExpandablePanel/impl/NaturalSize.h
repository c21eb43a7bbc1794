#pragma once

#include <QWidget>

namespace ExpandablePanel {

// The size a widget takes when left to itself: its hint within its own limits, as a layout
// would give it.
inline QSize naturalSize(const QWidget &widget) {
    return widget.sizeHint().expandedTo(widget.minimumSize()).boundedTo(widget.maximumSize()).expandedTo(QSize(0, 0));
}

}  // namespace ExpandablePanel
