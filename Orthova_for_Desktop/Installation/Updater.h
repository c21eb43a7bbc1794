#pragma once

#include <memory>

namespace Platform {
class UpdateClient;
}

namespace Orthova {

// The update client as the update controller drives it; tests give a scripted one. Main thread.
class Updater {
public:
    virtual ~Updater() = default;

    virtual void setAutomaticallyDownloadsUpdates(bool value) = 0;
    virtual void startScheduledChecks() = 0;
    // Each starts a session and returns while it runs; what it finds reaches the delegate.
    virtual void checkForUpdateInformation() = 0;
    virtual void checkForUpdatesInBackground() = 0;
    virtual bool sessionInProgress() const = 0;
    // Replaces the install with the staged update, if there is one; whether it did.
    virtual bool installStagedUpdate() = 0;
};

// The client behind the interface.
std::unique_ptr<Updater> makeUpdater(std::unique_ptr<Platform::UpdateClient> client);

}  // namespace Orthova
