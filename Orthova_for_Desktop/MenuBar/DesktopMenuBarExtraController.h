#pragma once

#include "Orthova_for_Desktop/MenuBar/MenuBarIconRenderer.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarIcons.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarLook.h"
#include "Orthova_for_Desktop/MenuBar/NotificationState.h"
#include "Orthova_for_Desktop/MenuBar/PopoverWindow.h"
#include "Orthova_for_Desktop/MenuBar/StatusSnapshot.h"
#include "Orthova_for_Desktop/MenuBar/impl/MenuBarLoadingView.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Platform/StatusItem/StatusItem.h"
#include "Platform/Tasks/Cancellation.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace Orthova {

class AXMonitor;
class AccountController;
class UpdateController;

// The menu-bar item over the desktop's tray (or the fallback button where none exists) and
// its popover. It follows the checker's status and pause, the accessibility trust and the
// notices, and opens the popover beside the item. Main thread.
class DesktopMenuBarExtraController final : public QObject, public MenuBarExtraController {
    Q_OBJECT

public:
    struct Neighbours {
        std::shared_ptr<Checker> checker;
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<AccountController> account;
        std::shared_ptr<UpdateController> updates;
    };

    // Makes the item, loads the images and starts following the checker.
    explicit DesktopMenuBarExtraController(Neighbours neighbours);
    ~DesktopMenuBarExtraController() override;

    void setup() override;
    Popover &popover() override { return m_popover->popover(); }
    void showPopover() override;
    std::optional<QRect> statusButtonScreenFrame() const override;

    // A click on the item: opens the popover, or closes it while it is open.
    void togglePopover();

    // What the item shows now.
    const MenuBarLook &look() const { return m_look; }
    MenuBarBadge badge() const { return m_badge; }
    NotificationState notificationState() const;
    Platform::StatusItem *statusItem() const { return m_item.get(); }
    PopoverWindow &popoverWindow() { return *m_popover; }

private:
    void setupSubscriptions();
    void observeWindowResignKey();
    void startTimers();
    void deliver(const StatusSnapshot &snapshot);
    StatusSnapshot snapshot(const Checker::Status &newStatus, const Checker::Status &previousStatus) const;
    void updateIcon(const StatusSnapshot &snapshot);
    void updateBadges();
    void followRing();
    void makeLoadingView();
    void render();
    // Takes the tray while one exists, else the fallback button; logs each switch.
    void refreshStatusItem();
    void alignPopoverWindow();
    void startPopoverAlignmentTask();
    // Shows the popover once Qt has told that the focus left it (PopoverWindow::holdsFocusItLost).
    void showPopoverOnceItLostTheFocus();

    Neighbours m_neighbours;
    MenuBarIcons m_icons;
    std::unique_ptr<PopoverWindow> m_popover;
    // Read once at creation: the preference that shows the item.
    bool m_itemVisible = true;
    std::unique_ptr<Platform::StatusItem> m_item;
    MenuBarLook m_look;
    MenuBarBadge m_badge = MenuBarBadge::none;
    // The ring: laid over the fallback button, or only read for its angle while the tray shows.
    QPointer<MenuBarLoadingView> m_loadingView;
    // Lives while the ring turns in the tray; the display link composes a frame for it.
    QPointer<QObject> m_ringTicker;
    std::optional<MenuBarFrame> m_renderedFrame;
    std::optional<StatusSnapshot> m_lastSnapshot;
    // Where the last click on the item was: StatusNotifier hosts tell nothing else.
    std::optional<QPoint> m_lastActivation;
    // An opening that waits for Qt to tell that the focus left the hidden popover.
    QMetaObject::Connection m_openingAfterFocusLoss;
    Platform::CancellationSource m_lifetime;
};

}  // namespace Orthova
