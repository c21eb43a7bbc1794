#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

namespace Platform {

// Named notices for the other programs of the user's session, on the session bus. Posting is
// immediate and nobody in this process listens.
class DistributedNotificationCenter : public SharedService<DistributedNotificationCenter> {
public:
    // Where the notices are sent from and the interface they belong to.
    static constexpr const char *objectPath = "/org/orthova/DistributedNotifications";
    static constexpr const char *interfaceName = "org.orthova.DistributedNotifications";

    virtual ~DistributedNotificationCenter() = default;

    // The session bus; no bus (logged once) posts nothing.
    static std::shared_ptr<DistributedNotificationCenter> makeStandIn();

    // Emits a signal named name carrying object as its one string argument. Any thread.
    virtual void post(const QString &name, const QString &object) = 0;
};

}  // namespace Platform
