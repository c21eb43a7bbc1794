#pragma once

#include "Orthova_for_Desktop/Services/PermissionDelegate.h"
#include "Orthova_for_Desktop/Settings/AppInfo.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Published/Published.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/Workspace/RunningApplication.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orthova {

// Knows the application in front, the text element that has the keyboard focus in it, and
// whether this program may use accessibility. Main actor.
class AXMonitor : public QObject, public Platform::SharedService<AXMonitor> {
    Q_OBJECT

public:
    // The application in front.
    struct ActiveApp {
        AppInfo appInfo;
        Platform::RunningApplication runningApp;

        friend bool operator==(const ActiveApp &, const ActiveApp &) = default;
    };

    // The focused element of the application in front.
    struct Focus {
        ActiveApp app;
        // Identifies the element by its ancestors; nothing without an element.
        std::optional<QString> id;
        // Nothing when the application has no focused element.
        std::optional<Platform::AXUIElement> element;
        bool supportsChecking = false;
        std::optional<QString> role;
        // For paged word processors: the page layout the element belongs to.
        std::optional<Platform::AXUIElement> documentElement;

        friend bool operator==(const Focus &, const Focus &) = default;
    };

    static std::shared_ptr<AXMonitor> makeStandIn();

    // Nothing when no element has the focus.
    Platform::Published<std::optional<Focus>> focus;
    // While set, a change of the accessibility permission restarts the input monitor through it.
    std::weak_ptr<PermissionDelegate> permissionDelegate;

    // Reads the system-wide focused element again and handles it as a focus change.
    virtual void triggerFocusChangeNotification() = 0;

Q_SIGNALS:
    // The focused text changed.
    void textChanged();
};

}  // namespace Orthova
