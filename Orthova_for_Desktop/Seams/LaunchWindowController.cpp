#include "Orthova_for_Desktop/Seams/LaunchWindowController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
class StandInLaunchWindowController final : public LaunchWindowController {
public:
    void showLaunchWindow(bool activate, const QString &value) override {
        m_notBuiltYet("showLaunchWindow(activate:value:)",
                      QStringLiteral("activate: %1, value: %2").arg(activate ? "true" : "false", value));
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("LaunchWindowController")};
};
}  // namespace

std::shared_ptr<LaunchWindowController> LaunchWindowController::makeStandIn() {
    return std::make_shared<StandInLaunchWindowController>();
}

}  // namespace Orthova
