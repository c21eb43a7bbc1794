#include "Orthova_for_Desktop/Services/LaunchAgentHelper.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace {
class StandInLaunchAgentHelper final : public LaunchAgentHelper {
public:
    void setupUninstallHelper() override { m_notBuiltYet("setupUninstallHelper()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("LaunchAgentHelper")};
};
}  // namespace

ServiceSlot<LaunchAgentHelper> &LaunchAgentHelper::slot() {
    static ServiceSlot<LaunchAgentHelper> instance(
        []() -> std::shared_ptr<LaunchAgentHelper> { return std::make_shared<StandInLaunchAgentHelper>(); });
    return instance;
}

LaunchAgentHelper &LaunchAgentHelper::shared() { return *slot().get(); }

void setupUninstallHelper() { LaunchAgentHelper::shared().setupUninstallHelper(); }
