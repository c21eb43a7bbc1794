#include "Orthova_for_Desktop/Services/UserAccountStore.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// Answers as a store that holds no credentials.
class StandInUserAccountStore final : public UserAccountStore {
public:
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

private:
    mutable NotBuiltYet m_notBuiltYet{QStringLiteral("UserAccountStore")};
};
}  // namespace

std::shared_ptr<UserAccountStore> UserAccountStore::makeStandIn() {
    return std::make_shared<StandInUserAccountStore>();
}

}  // namespace Orthova
