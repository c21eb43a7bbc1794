#include "Orthova_for_Desktop/Services/AXMonitor.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace {
// A monitor that never sees a focused element.
class StandInAXMonitor final : public AXMonitor {
public:
    void triggerFocusChangeNotification() override { m_notBuiltYet("triggerFocusChangeNotification()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("AXMonitor")};
};
}  // namespace

ServiceSlot<AXMonitor> &AXMonitor::slot() {
    static ServiceSlot<AXMonitor> instance(
        []() -> std::shared_ptr<AXMonitor> { return std::make_shared<StandInAXMonitor>(); });
    return instance;
}

AXMonitor &AXMonitor::shared() { return *slot().get(); }
