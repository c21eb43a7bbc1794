#include "Orthova_for_Desktop/Seams/Alerts.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInAlerts final : public Alerts {
public:
    void showLoginRequired(LoginRequiredReason) override { m_notBuiltYet("showLoginRequired(for:)"); }
    void showLoginError() override { m_notBuiltYet("showLoginError()"); }
    void showCannotStartApplication(const QString &) override { m_notBuiltYet("showCannotStartApplication(_:)"); }
    void showDictionaryWordNotSaved(const QString &) override { m_notBuiltYet("showDictionaryWordNotSaved(_:)"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("Alerts")};
};
}  // namespace

std::shared_ptr<Alerts> Alerts::makeStandIn() { return std::make_shared<StandInAlerts>(); }

}  // namespace Orthova
