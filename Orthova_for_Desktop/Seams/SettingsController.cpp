#include "Orthova_for_Desktop/Seams/SettingsController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
class StandInSettingsController final : public SettingsController {
public:
    QCoro::Task<void> showSettings(SettingsTab tab) override {
        m_notBuiltYet("showSettings(tab:)", tab.rawValue());
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("SettingsController")};
};
}  // namespace

std::shared_ptr<SettingsController> SettingsController::makeStandIn() {
    return std::make_shared<StandInSettingsController>();
}

}  // namespace Orthova
