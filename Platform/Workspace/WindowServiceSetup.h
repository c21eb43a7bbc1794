#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>

namespace Platform {

// What the desktop needs set up before native windows can be placed (on GNOME Shell, the
// program's extension), and where that stands for the user. Main thread.
class WindowServiceSetup : public SharedService<WindowServiceSetup> {
public:
    enum class Stage {
        // Nothing to set up, or nothing the user can do about it.
        none,
        // Installed and enabled: it works from the next login.
        afterNextLogin,
        // The user turned it off: it can be turned on again.
        turnedOff,
    };

    // A desktop that needs nothing set up.
    static std::shared_ptr<WindowServiceSetup> makeStandIn();

    virtual ~WindowServiceSetup() = default;

    // Turns it on again, as the user asked.
    virtual void turnOn() = 0;
    // Asks the session to log out, as the desktop's own menu does (the desktop asks to confirm).
    virtual void logOut() = 0;

    Published<Stage> stage{Stage::none};
    // This run installed it: the user is told once, as it happens.
    bool installedNow = false;
};

}  // namespace Platform
