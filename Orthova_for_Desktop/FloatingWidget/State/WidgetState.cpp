#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"

namespace Orthova {

WidgetState &WidgetState::shared() {
    static WidgetState state;
    return state;
}

}  // namespace Orthova
