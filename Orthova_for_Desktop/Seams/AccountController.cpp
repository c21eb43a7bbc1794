#include "Orthova_for_Desktop/Seams/AccountController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// Answers as an account controller that finds no stored credentials.
class StandInAccountController final : public AccountController {
public:
    QCoro::Task<AccountCheckResult> checkAccountStatus() override {
        m_notBuiltYet("checkAccountStatus()");
        co_return AccountCheckResult::signedOut;
    }
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl) override {
        m_notBuiltYet("handleLoginTokenDeepLink(_:)");
        co_return false;
    }
    void logout() override { m_notBuiltYet("logout()"); }
    void setSessionCredentials(const QString &, const QString &, qint64) override {
        m_notBuiltYet("setSessionCredentials(username:token:userId:)");
    }
    void refreshPublishedState() override { m_notBuiltYet("refreshPublishedState()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("AccountController")};
};
}  // namespace

std::shared_ptr<AccountController> AccountController::makeStandIn() {
    return std::make_shared<StandInAccountController>();
}

}  // namespace Orthova
