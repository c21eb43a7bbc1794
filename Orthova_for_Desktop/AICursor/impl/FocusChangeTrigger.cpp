#include "Orthova_for_Desktop/AICursor/impl/FocusChangeTrigger.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"

#include <memory>
#include <optional>

namespace Orthova {

void onFocusChange(QObject *context, std::function<void()> tick) {
    auto last = std::make_shared<std::optional<std::optional<AXMonitor::Focus>>>();
    AXMonitor::shared()->focus.subscribe(
        context,
        [last, tick = std::move(tick)](const std::optional<AXMonitor::Focus> &focus) {
            if (*last && **last == focus)
                return;
            *last = focus;
            tick();
        },
        Platform::Delivery::Queued);
}

}  // namespace Orthova
