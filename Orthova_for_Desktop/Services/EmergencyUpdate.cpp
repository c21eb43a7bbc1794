#include "Orthova_for_Desktop/Services/EmergencyUpdate.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace {
class StandInEmergencyUpdate final : public EmergencyUpdate {
protected:
    QCoro::Task<void> check() override {
        m_notBuiltYet("checkForEmergencyUpdate()");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("EmergencyUpdate")};
};
}  // namespace

ServiceSlot<EmergencyUpdate> &EmergencyUpdate::slot() {
    static ServiceSlot<EmergencyUpdate> instance(
        []() -> std::shared_ptr<EmergencyUpdate> { return std::make_shared<StandInEmergencyUpdate>(); });
    return instance;
}

QCoro::Task<void> EmergencyUpdate::checkForEmergencyUpdate() {
    // Keeps the checker alive while it runs, even if another is installed meanwhile.
    const std::shared_ptr<EmergencyUpdate> checker = slot().get();
    co_await checker->check();
}
