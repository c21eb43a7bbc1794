#include "Orthova_for_Desktop/Seams/MissionControlMonitor.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInMissionControlMonitor final : public MissionControlMonitor {
public:
    void start(double) override { m_notBuiltYet("start(interval:)"); }
    bool isMissionControlActive() const override { return false; }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("MissionControlMonitor")};
};
}  // namespace

std::shared_ptr<MissionControlMonitor> MissionControlMonitor::makeStandIn() {
    return std::make_shared<StandInMissionControlMonitor>();
}

}  // namespace Orthova
