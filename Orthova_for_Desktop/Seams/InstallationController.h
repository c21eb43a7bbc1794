#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace Orthova {

// Installs the running copy into the applications folder when it runs from elsewhere. One
// per launch, held by the installation task. Main actor.
class InstallationController {
public:
    using Factory = std::function<std::shared_ptr<InstallationController>()>;

    virtual ~InstallationController() = default;

    // A new controller from the installed factory.
    static std::shared_ptr<InstallationController> make();
    static Platform::ServiceSlot<Factory> &factorySlot();
    // What runs when the check has returned or thrown, before the rest of start-up: an
    // installing copy that started beside a running one hands over to it there.
    using Continuation = std::function<void()>;
    static Platform::ServiceSlot<Continuation> &continuationSlot();

    // Takes the user's identity from the installer volume when the program runs from it.
    virtual void identifyUserIfInstallingFromDiskImage() = 0;
    // Returns when nothing is to be done; after a successful installation the process ends
    // in the installed copy. Throws when the check or the copy fails.
    virtual QCoro::Task<void> installIfNeeded() = 0;
};

}  // namespace Orthova
