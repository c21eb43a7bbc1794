#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <sys/types.h>

#include <memory>

namespace Platform {

class WindowOriginSource;

// Which applications the program follows: those whose text it can place on the screen. On
// X11 accessibility gives screen positions for every one; on a Wayland session only an
// application whose window origin is known can be placed. Main thread.
class FollowedApplications : public SharedService<FollowedApplications> {
public:
    virtual ~FollowedApplications() = default;

    // Every application.
    static std::shared_ptr<FollowedApplications> makeStandIn();
    // Those whose window the source places.
    static std::shared_ptr<FollowedApplications> withKnownOrigins(std::shared_ptr<WindowOriginSource> origins);

    virtual bool follows(pid_t pid) = 0;
};

}  // namespace Platform
