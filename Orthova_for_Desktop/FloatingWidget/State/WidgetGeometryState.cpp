#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"

namespace Orthova {

WidgetGeometryState &WidgetGeometryState::shared() {
    static WidgetGeometryState state;
    return state;
}

}  // namespace Orthova
