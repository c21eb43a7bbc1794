#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/StatusItem/StatusItem.h"

#include <memory>

namespace Platform {

// Makes the status items: a tray icon while a tray exists, else the fallback window.
class StatusItemFactory : public SharedService<StatusItemFactory> {
public:
    virtual ~StatusItemFactory() = default;

    // The tray or the fallback window over Qt.
    static std::shared_ptr<StatusItemFactory> makeStandIn();

    // Whether a tray is there to hold an icon now.
    virtual bool isTrayAvailable() const = 0;
    virtual std::unique_ptr<StatusItem> make(StatusItem::Kind kind) = 0;
};

}  // namespace Platform
