#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/PermissionDelegate.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Workspace/RunningApplication.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>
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
        std::optional<QString> id{};
        // Stays the same while the user stays in one text field of the application (a draft,
        // a conversation, a document); nothing without an element.
        std::optional<QString> textFieldIdentifier{};
        // Nothing when the application has no focused element.
        std::optional<Platform::AXUIElement> element{};
        bool supportsChecking = false;
        std::optional<QString> role{};
        // For paged word processors: the title of the element's window.
        std::optional<QString> documentTitle{};
        // For paged word processors: the page layout the element belongs to.
        std::optional<Platform::AXUIElement> documentElement{};
        // For Pages: the element lies in a table.
        bool isTable = false;
        // For Word: the product's add-in sidebar is open in the element's window.
        bool hasActivePlugin = false;

        // "{AXTextArea in com.apple.mail (supported)}", "{no role in … (unsupported)}".
        QString description() const;

        friend bool operator==(const Focus &, const Focus &) = default;
    };

    static std::shared_ptr<AXMonitor> makeStandIn();

    // Nothing when no application has been followed yet. Every assignment is published, also
    // one equal to the value before.
    Platform::Published<std::optional<Focus>> focus{std::nullopt, Platform::Publication::everyAssignment};
    // Whether this process may use accessibility, as last polled.
    Platform::Published<bool> axPermissions{false};
    // The selection in the focused element, as last notified.
    Platform::Published<std::optional<Platform::TextRange>> selectedRange;
    // True while this program itself or the system settings are in front.
    Platform::Published<bool> isIgnoredAppFocused{false};
    // Window numbers of this program's own non-activating panels, whose notifications are
    // ignored. The panels' owners add and remove them.
    QSet<uint32_t> nonActivatingPanelWindowIDs;
    // While set, a change of the accessibility permission restarts the input monitor through it.
    std::weak_ptr<PermissionDelegate> permissionDelegate;

    // Publishes a new focus for the element (none: a focus without element) of the given
    // application, the frontmost one when none is given.
    virtual void updateFocus(const std::optional<Platform::AXUIElement> &element,
                             const std::optional<QString> &bundleID = std::nullopt,
                             const std::optional<Platform::RunningApplication> &app = std::nullopt) = 0;
    // Publishes a focus without element for the current application.
    virtual void resetFocusElement() = 0;
    // Reads the system-wide focused element again and handles it as a focus change.
    virtual void triggerFocusChangeNotification() = 0;
    // Waits up to about half a second for a focused element, then follows the frontmost
    // application again.
    virtual QCoro::Task<void> updateActiveAppWhenFocusAvailable() = 0;
    // After a click or a mouse drag in the host application: re-reads what those may have
    // changed without a notification.
    virtual void handleClick() = 0;
    virtual void handleDragEnd() = 0;

Q_SIGNALS:
    // The focused text changed.
    void textChanged();
    // The focused element's frame changed.
    void editorSizeChanged();
    // A counted move or resize of the host window.
    void windowMoved();
};

}  // namespace Orthova
