#pragma once

#include "Orthova_for_Desktop/Seams/MenuBarHint.h"
#include "Orthova_for_Desktop/Seams/TrackerEvent.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orthova {

// The hints the menu-bar item shows for host applications. Main actor.
class MenuBarHintController : public Platform::SharedService<MenuBarHintController> {
public:
    virtual ~MenuBarHintController() = default;

    static std::shared_ptr<MenuBarHintController> makeStandIn();

    // Shows the application's hint unless it was shown before.
    virtual void showHintIfNeeded(const QString &bundleID) = 0;
    // Shows what hint() holds under the menu-bar item, records event (with appID) and takes the
    // hint away after 20 seconds.
    virtual void showHint(TrackerEvent, const std::optional<QString> & /*appID*/) {}
    // Takes a shown hint away and cancels its pending close; nothing when none is shown.
    virtual void hideHint() {}

    // The one hint model: a caller writes its icon, texts, tracking id and line offset, then
    // calls showHint.
    MenuBarHint &hint() { return m_hint; }

private:
    MenuBarHint m_hint;
};

}  // namespace Orthova
