#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"

namespace Orthova {

std::shared_ptr<WidgetGeometryState> WidgetGeometryState::makeStandIn() {
    return std::make_shared<WidgetGeometryState>();
}

}  // namespace Orthova
