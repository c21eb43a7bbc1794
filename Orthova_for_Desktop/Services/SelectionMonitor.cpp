#include "Orthova_for_Desktop/Services/SelectionMonitor.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInSelectionMonitor final : public SelectionMonitor {
public:
    void setFocusProvider(FocusProvider) override {}
    void start() override { m_notBuiltYet("start()"); }
    std::optional<Platform::CFRange> range() const override { return std::nullopt; }
    bool isSettled() const override { return false; }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("SelectionMonitor")};
};
}  // namespace

std::shared_ptr<SelectionMonitor> SelectionMonitor::makeStandIn() {
    return std::make_shared<StandInSelectionMonitor>();
}

}  // namespace Orthova

#include "moc_SelectionMonitor.cpp"
