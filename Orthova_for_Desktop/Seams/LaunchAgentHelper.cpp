#include "Orthova_for_Desktop/Seams/LaunchAgentHelper.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
class StandInLaunchAgentHelper final : public LaunchAgentHelper {
public:
    void setupUninstallHelper() override { m_notBuiltYet("setupUninstallHelper()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("LaunchAgentHelper")};
};
}  // namespace

std::shared_ptr<LaunchAgentHelper> LaunchAgentHelper::makeStandIn() {
    return std::make_shared<StandInLaunchAgentHelper>();
}

void setupUninstallHelper() { LaunchAgentHelper::shared()->setupUninstallHelper(); }

}  // namespace Orthova
