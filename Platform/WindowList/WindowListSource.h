#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QList>
#include <QVariantMap>

#include <memory>

namespace Platform {

// Where the descriptions of the windows on screen come from (keys: WindowInfoKey).
class WindowListSource : public SharedService<WindowListSource> {
public:
    virtual ~WindowListSource() = default;

    // The windows on screen, front to back, desktop windows left out; read anew on each call.
    virtual QList<QVariantMap> copyWindowInfo() = 0;

    // No windows, until the composition root installs a source.
    static std::shared_ptr<WindowListSource> makeStandIn();
};

}  // namespace Platform
