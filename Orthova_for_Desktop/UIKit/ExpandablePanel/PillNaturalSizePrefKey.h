#pragma once

#include <QSizeF>

namespace ExpandablePanel {

// The pill's measured natural size as its measuring copy reports it: starts at zero, and the
// newest report replaces the last.
struct PillNaturalSizePrefKey {
    static QSizeF defaultValue() { return QSizeF(0, 0); }
    static void reduce(QSizeF &value, QSizeF next) { value = next; }
};

}  // namespace ExpandablePanel
