#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>

namespace Orthova {

// Drives the software-update client. Main actor.
class UpdateController : public Platform::SharedService<UpdateController> {
public:
    virtual ~UpdateController() = default;

    static std::shared_ptr<UpdateController> makeStandIn();

    // Whether an update waits to be installed; false until the update client finds one.
    Platform::Published<bool> isUpdateAvailable{false};
    // True while an update check runs.
    Platform::Published<bool> isCheckingForUpdates{false};
    // True from the start of a download until it ends or fails.
    Platform::Published<bool> isDownloadInProgress{false};
    // Set once an update is staged to be installed when the program quits; never reset.
    Platform::Published<bool> isReadyToInstallUpdateOnRelaunch{false};

    // Whether the popover offers the pending update: one is available, the banner is not
    // postponed and no check runs. False while the update client is missing.
    virtual bool shouldShowUpdateBanner() const { return false; }
    // Starts a check the user asked for in a task of its own and returns at once. The base
    // does nothing: the update client is not built yet.
    virtual void checkForUpdatesAndWaitForDownload() {}

    // Starts a background check that installs an update at once; false when the update client
    // is missing or stays busy, and nothing was requested.
    virtual QCoro::Task<bool> checkForUpdatesAndInstallImmediately() = 0;
    // Relaunches into an update that was downloaded earlier; nothing happens without one.
    virtual void checkIfReadyToInstallAndRestart() = 0;
    // Puts a staged update in place, starts the program again and ends this process shortly
    // after. The base does nothing: the update client is not built yet.
    virtual void restartApp() {}
};

}  // namespace Orthova
