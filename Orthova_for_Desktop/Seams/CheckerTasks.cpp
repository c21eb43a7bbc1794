#include "Orthova_for_Desktop/Seams/CheckerTasks.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInCheckerTasks final : public CheckerTasks {
public:
    QCoro::Task<void> checkText(std::optional<QString>, bool, std::function<void()>) override {
        m_notBuiltYet("checkText(activeAppID:sendToServer:)");
        co_return;
    }
    QCoro::Task<void> checkAfterWrite(QString, QList<OVCore::TextError>) override {
        m_notBuiltYet("checkAfterWrite(activeAppID:written:)");
        co_return;
    }
    void cancelCheck() override { m_notBuiltYet("cancelCheck()"); }
    QCoro::Task<void> recalculateProposalPositions(std::optional<QString>) override {
        m_notBuiltYet("recalculateProposalPositions(activeAppID:)");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("CheckerTasks")};
};
}  // namespace

std::shared_ptr<CheckerTasks> CheckerTasks::makeStandIn() { return std::make_shared<StandInCheckerTasks>(); }

}  // namespace Orthova
