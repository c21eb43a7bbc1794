#pragma once

#include "Orthova_for_Desktop/Seams/UserAccountStore.h"

// Credentials in memory.
class MemoryAccountStore final : public Orthova::UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override { co_return true; }
    std::optional<QString> token() const override { return m_token; }
    std::optional<QString> username() const override { return m_username; }
    std::optional<qint64> userId() const override { return m_token ? std::optional<qint64>(7) : std::nullopt; }
    bool isLoggedIn() const override { return m_token && m_username; }
    void setCredentials(const QString &token, const QString &username, qint64) override {
        m_token = token;
        m_username = username;
    }
    void clearCredentials() override {
        m_token.reset();
        m_username.reset();
        ++clears;
    }
    int clears = 0;

private:
    std::optional<QString> m_token;
    std::optional<QString> m_username;
};
