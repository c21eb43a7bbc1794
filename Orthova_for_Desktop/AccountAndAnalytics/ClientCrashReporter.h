#pragma once

#include "Orthova_for_Desktop/Seams/CrashReporter.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Platform {
class CrashClient;
}

namespace Orthova {

// The crash reporter the program installs: our crash client once configureSentry() has started
// it; until then, and after close(), captures are dropped. The scope and the user are kept
// meanwhile and handed to the client when it starts. Any thread.
class ClientCrashReporter final : public CrashReporter {
public:
    // Reports go to client from now on.
    void start(std::shared_ptr<Platform::CrashClient> client);
    // The running client; none before start() and after close().
    std::shared_ptr<Platform::CrashClient> client() const;
    std::optional<QString> user() const;

    void configureScope(const std::function<void(CrashReportScope &)> &change) override;
    void captureError(const std::exception &error) override;
    void captureMessage(const QString &message) override;
    void setUser(const std::optional<QString> &userID) override;
    void close() override;
    QCoro::Task<void> flush(std::chrono::duration<double> timeout) override;

private:
    mutable std::mutex m_mutex;
    CrashReportScope m_scope;
    std::optional<QString> m_user;
    std::shared_ptr<Platform::CrashClient> m_client;
};

}  // namespace Orthova
