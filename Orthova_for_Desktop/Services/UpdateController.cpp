#include "Orthova_for_Desktop/Services/UpdateController.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace {
// Behaves as a controller whose update client is missing.
class StandInUpdateController final : public UpdateController {
public:
    QCoro::Task<bool> checkForUpdatesAndInstallImmediately() override {
        m_notBuiltYet("checkForUpdatesAndInstallImmediately()");
        co_return false;
    }
    void checkIfReadyToInstallAndRestart() override { m_notBuiltYet("checkIfReadyToInstallAndRestart()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("UpdateController")};
};
}  // namespace

ServiceSlot<UpdateController> &UpdateController::slot() {
    static ServiceSlot<UpdateController> instance(
        []() -> std::shared_ptr<UpdateController> { return std::make_shared<StandInUpdateController>(); });
    return instance;
}

UpdateController &UpdateController::shared() { return *slot().get(); }
