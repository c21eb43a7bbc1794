#include "Orthova_for_Desktop/Installation/Updater.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Updates/UpdateClient.h"

namespace Orthova {

using namespace Platform;

namespace {
// Lets a session run on its own; the client reports its outcome to the delegate.
QCoro::Task<void> runUpdaterSession(QCoro::Task<void> session) {
    try {
        co_await std::move(session);
    } catch (const std::exception &error) {
        appLogger(u"UpdateController").error("💾 %s > session ended with an error: %{public}s", "Updater", error);
    }
}

class UpdateClientUpdater final : public Updater {
public:
    explicit UpdateClientUpdater(std::unique_ptr<UpdateClient> client) : m_client(std::move(client)) {}

    void setAutomaticallyDownloadsUpdates(bool value) override { m_client->setAutomaticallyDownloadsUpdates(value); }
    void startScheduledChecks() override { m_client->startScheduledChecks(); }
    // The client's tasks start at once, so the session counts as in progress on return.
    void checkForUpdateInformation() override { runUpdaterSession(m_client->checkForUpdateInformation()); }
    void checkForUpdatesInBackground() override { runUpdaterSession(m_client->checkForUpdatesInBackground()); }
    bool sessionInProgress() const override { return m_client->sessionInProgress(); }
    bool installStagedUpdate() override { return m_client->installStagedUpdate(); }

private:
    std::unique_ptr<UpdateClient> m_client;
};
}  // namespace

std::unique_ptr<Updater> makeUpdater(std::unique_ptr<UpdateClient> client) {
    if (!client)
        return nullptr;
    return std::make_unique<UpdateClientUpdater>(std::move(client));
}

}  // namespace Orthova
