#include "Orthova_for_Desktop/Seams/EmergencyUpdate.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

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

std::shared_ptr<EmergencyUpdate> EmergencyUpdate::makeStandIn() { return std::make_shared<StandInEmergencyUpdate>(); }

QCoro::Task<void> EmergencyUpdate::checkForEmergencyUpdate() {
    // Keeps the checker alive while it runs, even if another is installed meanwhile.
    const std::shared_ptr<EmergencyUpdate> checker = shared();
    co_await checker->check();
}

}  // namespace Orthova
