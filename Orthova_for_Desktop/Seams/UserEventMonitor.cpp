#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
class StandInUserEventMonitor final : public UserEventMonitor {
public:
    void start() override { m_notBuiltYet("start()"); }
    void stop() override { m_notBuiltYet("stop()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("UserEventMonitor")};
};
}  // namespace

std::shared_ptr<UserEventMonitor> UserEventMonitor::makeStandIn() {
    return std::make_shared<StandInUserEventMonitor>();
}

}  // namespace Orthova

#include "moc_UserEventMonitor.cpp"
