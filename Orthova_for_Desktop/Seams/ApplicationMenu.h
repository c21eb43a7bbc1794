#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>

class QWidget;

namespace Orthova {

// The application's menu commands and their shortcuts, which every window of the program
// offers: the desktop has no menu bar of the application's own. Main actor.
class ApplicationMenu : public Platform::SharedService<ApplicationMenu> {
public:
    virtual ~ApplicationMenu() = default;

    // Attaches nothing.
    static std::shared_ptr<ApplicationMenu> makeStandIn();

    // Gives the window the commands' shortcuts, and a menu bar with them when it is a main
    // window. The window keeps them for its life.
    virtual void attach(QWidget &window) = 0;
};

}  // namespace Orthova
