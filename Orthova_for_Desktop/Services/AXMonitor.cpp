#include "Orthova_for_Desktop/Services/AXMonitor.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// A monitor that never sees a focused element.
class StandInAXMonitor final : public AXMonitor {
public:
    void triggerFocusChangeNotification() override { m_notBuiltYet("triggerFocusChangeNotification()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("AXMonitor")};
};
}  // namespace

std::shared_ptr<AXMonitor> AXMonitor::makeStandIn() { return std::make_shared<StandInAXMonitor>(); }

}  // namespace Orthova
