#include "Orthova_for_Desktop/Seams/UserAccountStore.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// Answers as a store that holds no credentials.
class StandInUserAccountStore final : public UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override { co_return true; }
    std::optional<QString> token() const override {
        m_notBuiltYet("token");
        return std::nullopt;
    }
    std::optional<QString> username() const override {
        m_notBuiltYet("username");
        return std::nullopt;
    }
    std::optional<qint64> userId() const override {
        m_notBuiltYet("userId");
        return std::nullopt;
    }
    bool isLoggedIn() const override {
        m_notBuiltYet("isLoggedIn");
        return false;
    }
    void setCredentials(const QString &, const QString &, qint64) override {
        m_notBuiltYet("setCredentials(token:username:userId:)");
    }
    void clearCredentials() override { m_notBuiltYet("clearCredentials()"); }

private:
    mutable NotBuiltYet m_notBuiltYet{QStringLiteral("UserAccountStore")};
};
}  // namespace

std::shared_ptr<UserAccountStore> UserAccountStore::makeStandIn() {
    return std::make_shared<StandInUserAccountStore>();
}

}  // namespace Orthova
