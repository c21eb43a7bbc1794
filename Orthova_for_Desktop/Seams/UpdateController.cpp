#include "Orthova_for_Desktop/Seams/UpdateController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// Behaves as a controller whose update client is missing.
class StandInUpdateController final : public UpdateController {
public:
    QCoro::Task<bool> checkForUpdatesAndInstallImmediately() override {
        m_notBuiltYet("checkForUpdatesAndInstallImmediately()");
        co_return false;
    }
    void checkIfReadyToInstallAndRestart() override { m_notBuiltYet("checkIfReadyToInstallAndRestart()"); }
    void checkForUpdatesAndWaitForDownload() override { m_notBuiltYet("checkForUpdatesAndWaitForDownload()"); }
    void restartApp() override { m_notBuiltYet("restartApp()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("UpdateController")};
};
}  // namespace

std::shared_ptr<UpdateController> UpdateController::makeStandIn() {
    return std::make_shared<StandInUpdateController>();
}

}  // namespace Orthova
