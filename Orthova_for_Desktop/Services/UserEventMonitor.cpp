#include "Orthova_for_Desktop/Services/UserEventMonitor.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace {
class StandInUserEventMonitor final : public UserEventMonitor {
public:
    void start() override { m_notBuiltYet("start()"); }
    void stop() override { m_notBuiltYet("stop()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("UserEventMonitor")};
};
}  // namespace

ServiceSlot<UserEventMonitor> &UserEventMonitor::slot() {
    static ServiceSlot<UserEventMonitor> instance(
        []() -> std::shared_ptr<UserEventMonitor> { return std::make_shared<StandInUserEventMonitor>(); });
    return instance;
}

UserEventMonitor &UserEventMonitor::shared() { return *slot().get(); }
