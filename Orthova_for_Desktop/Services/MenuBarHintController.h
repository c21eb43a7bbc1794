#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QString>

#include <memory>

namespace Orthova {

// The hints the menu-bar item shows for host applications. Main actor.
class MenuBarHintController : public Platform::SharedService<MenuBarHintController> {
public:
    virtual ~MenuBarHintController() = default;

    static std::shared_ptr<MenuBarHintController> makeStandIn();

    // Shows the application's hint unless it was shown too recently.
    virtual void showHintIfNeeded(const QString &bundleID) = 0;
    // Takes a shown hint away and cancels its pending close; nothing when none is shown.
    virtual void hideHint() {}
};

}  // namespace Orthova
