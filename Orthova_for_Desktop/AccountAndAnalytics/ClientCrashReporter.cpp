#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"

#include "Platform/CrashReporter/CrashClient.h"

namespace Orthova {

using namespace Platform;

namespace {
nlohmann::json contextJson(const CrashReportContext &values) {
    nlohmann::json object = nlohmann::json::object();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        object[value.key().toStdString()] = value.value().toStdString();
    return object;
}

void copyScope(const CrashReportScope &scope, CrashClient &client) {
    const QMap<QString, CrashReportContext> &contexts = scope.contexts();
    for (auto context = contexts.cbegin(); context != contexts.cend(); ++context)
        client.setContext(context.key(), contextJson(context.value()));
}
}  // namespace

void ClientCrashReporter::start(std::shared_ptr<CrashClient> client) {
    const std::lock_guard lock(m_mutex);
    copyScope(m_scope, *client);
    client->setUser(m_user);
    if (m_client && m_client != client)
        m_client->close();
    m_client = std::move(client);
}

std::shared_ptr<CrashClient> ClientCrashReporter::client() const {
    const std::lock_guard lock(m_mutex);
    return m_client;
}

std::optional<QString> ClientCrashReporter::user() const {
    const std::lock_guard lock(m_mutex);
    return m_user;
}

void ClientCrashReporter::configureScope(const std::function<void(CrashReportScope &)> &change) {
    const std::lock_guard lock(m_mutex);
    change(m_scope);
    if (m_client)
        copyScope(m_scope, *m_client);
}

void ClientCrashReporter::captureError(const std::exception &error) {
    if (const std::shared_ptr<CrashClient> running = client())
        running->captureError(error);
}

void ClientCrashReporter::captureMessage(const QString &message) {
    if (const std::shared_ptr<CrashClient> running = client())
        running->captureMessage(message);
}

void ClientCrashReporter::setUser(const std::optional<QString> &userID) {
    const std::lock_guard lock(m_mutex);
    m_user = userID;
    if (m_client)
        m_client->setUser(userID);
}

void ClientCrashReporter::close() {
    const std::lock_guard lock(m_mutex);
    if (m_client)
        m_client->close();
    m_client.reset();
}

QCoro::Task<void> ClientCrashReporter::flush(std::chrono::duration<double> timeout) {
    if (const std::shared_ptr<CrashClient> running = client())
        co_await running->flush(timeout);
}

}  // namespace Orthova
