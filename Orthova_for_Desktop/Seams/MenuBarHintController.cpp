#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInMenuBarHintController final : public MenuBarHintController {
public:
    void showHintIfNeeded(const QString &) override { m_notBuiltYet("showHintIfNeeded(forBundleID:)"); }
    void showHint(TrackerEvent, const std::optional<QString> &) override { m_notBuiltYet("showHint(event:appID:)"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("MenuBarHintController")};
};
}  // namespace

std::shared_ptr<MenuBarHintController> MenuBarHintController::makeStandIn() {
    return std::make_shared<StandInMenuBarHintController>();
}

}  // namespace Orthova
