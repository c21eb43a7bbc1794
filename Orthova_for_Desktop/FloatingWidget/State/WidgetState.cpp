#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"

namespace Orthova {

std::shared_ptr<WidgetState> WidgetState::makeStandIn() { return std::make_shared<WidgetState>(); }

}  // namespace Orthova
