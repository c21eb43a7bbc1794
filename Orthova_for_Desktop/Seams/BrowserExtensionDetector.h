#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Orthova {

// Finds the product's extension in the user's browsers. Main actor.
class BrowserExtensionDetector : public Platform::SharedService<BrowserExtensionDetector> {
public:
    virtual ~BrowserExtensionDetector() = default;

    static std::shared_ptr<BrowserExtensionDetector> makeStandIn();

    // The default browser's bundle identifier; nothing when there is none. Holds up no thread
    // while the desktop answers.
    virtual QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() = 0;
    // Whether the extension is installed in the browser; false for browsers it cannot inspect.
    virtual QCoro::Task<bool> isExtensionInstalled(QString bundleID) = 0;
};

}  // namespace Orthova
