#pragma once

#include "Orthova_for_Desktop/Seams/UserAccountStore.h"

// An account store with a user signed in, for the benchmarks of what only opens signed in.
class SignedInAccountStore final : public Orthova::UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override { co_return true; }
    std::optional<QString> token() const override { return QStringLiteral("bench-token"); }
    std::optional<QString> username() const override { return QStringLiteral("bench@example.com"); }
    std::optional<qint64> userId() const override { return 1; }
    bool isLoggedIn() const override { return true; }
    void setCredentials(const QString &, const QString &, qint64) override {}
    void clearCredentials() override {}
};
