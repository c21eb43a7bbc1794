#include "Orthova_for_Desktop/Seams/PaidPlanQuery.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"
#include "Platform/Errors/PlatformError.h"

namespace Orthova {

namespace {
class StandInPaidPlanQuery final : public PaidPlanQuery {
public:
    QCoro::Task<bool> checkForPaidSubscription(QString, QString) override {
        m_notBuiltYet("checkForPaidSubscription(_:_:)");
        throw Platform::PlatformError(QStringLiteral("PaidPlanQuery"), 1);
        co_return false;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("PaidPlanQuery")};
};
}  // namespace

std::shared_ptr<PaidPlanQuery> PaidPlanQuery::makeStandIn() { return std::make_shared<StandInPaidPlanQuery>(); }

}  // namespace Orthova
