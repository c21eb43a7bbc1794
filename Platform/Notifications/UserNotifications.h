#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <memory>

namespace Platform {

// Notices for the user, shown by the desktop's notification service
// (org.freedesktop.Notifications on the session bus); one without a service is dropped with a
// log line. Main thread.
class UserNotifications : public SharedService<UserNotifications> {
public:
    virtual ~UserNotifications() = default;

    // The session bus's notification service.
    static std::shared_ptr<UserNotifications> makeStandIn();

    virtual void notify(const QString &summary, const QString &body) = 0;
};

}  // namespace Platform
