#pragma once

#include "Orthova_for_Desktop/AXMonitoring/AXUIElementBoundaryMonitor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Platform/Accessibility/AXObserver.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskClock.h"

#include <QStringList>

#include <memory>

#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {
class FollowedApplications;
class Workspace;
}  // namespace Platform

namespace Orthova {

class Tracker;
class UserEventMonitor;

// Follows the frontmost application through the workspace, its focused element through
// accessibility observers, and the accessibility permission by polling. Besides its neighbours,
// it reads the desktop's AXBackend (observers and the permission), the TaskClock and the
// notification centre's accessibility notices of programs that join or leave. Main actor.
class DesktopAXMonitor final : public AXMonitor {
    Q_OBJECT

public:
    struct Neighbours {
        // The frontmost application.
        std::shared_ptr<Platform::Workspace> workspace;
        // Clicks and shortcuts; its delegate hears of window drags and focus changes.
        std::shared_ptr<UserEventMonitor> input;
        // Permission changes.
        std::shared_ptr<Tracker> tracker;
        // Which applications' text can be placed on the screen.
        std::shared_ptr<Platform::FollowedApplications> followed;

        // Those installed in their slots now, for a monitor built outside the program's root.
        static Neighbours installed();
    };

    // Follows nothing until start().
    explicit DesktopAXMonitor(Neighbours neighbours);
    ~DesktopAXMonitor() override;

    // From now on follows the input monitor's clicks and shortcuts and the programs that join or
    // leave the accessibility interface, and the frontmost application 100 ms from now. Called
    // once.
    void start();

    // AXMonitor.
    void updateFocus(const std::optional<Platform::AXUIElement> &element,
                     const std::optional<QString> &bundleID = std::nullopt,
                     const std::optional<Platform::RunningApplication> &app = std::nullopt) override;
    void resetFocusElement() override;
    void triggerFocusChangeNotification() override;
    QCoro::Task<void> updateActiveAppWhenFocusAvailable() override;
    void handleClick() override;
    void handleDragEnd() override;

    // Makes the application the active one; one still launching is tried again after 1, 2 and
    // 4 seconds. A new activation (retryCount 0) ends what the one before still had pending.
    void updateActiveApp(const Platform::RunningApplication &app, int retryCount);
    // The workspace says an application came to the front.
    void activeAppDidChange(const std::optional<Platform::RunningApplication> &app);
    // Polls the permission once and publishes a change.
    void checkAxPermissions();
    // The 1-second permission poll.
    void startMonitoringAXPermissions();
    void stopMonitoringAXPermissions();
    bool isMonitoringAXPermissions() const { return m_permissionTimer.has_value(); }
    // A click or a command shortcut: checks 500 ms later that the focused application still
    // shows a window.
    void handleUserEvent();
    void ensureActiveAppHasVisibleWindowOnUserEvent();
    // Drops the focus observer, stops the size watch and publishes no focus.
    void clearFocus();

    // An observer of the application for the notifications on the element, delivering to this
    // monitor; null without application or permission, on failure, or for an element of
    // another process.
    Platform::AXObserverRef axObserverFor(const QStringList &notifications, const Platform::AXUIElement &element,
                                          const std::optional<Platform::RunningApplication> &app);
    // The one dispatcher of accessibility notifications.
    void receiveAXObserverNotification(const Platform::AXObserverRef &observer, const Platform::AXUIElement &element,
                                       const QString &notificationName, int allowedRetries);
    // The observers' callback: queues the dispatch on the main actor (context: the monitor).
    static void observerCallback(const Platform::AXObserverRef &observer, const Platform::AXUIElement &element,
                                 const QString &notification, void *context);
    void focusedElementSizeDidChange();

    // The window number of this program's key window; by default Qt's focus window's.
    std::function<std::optional<uint32_t>()> ownKeyWindowNumber;

    // State, for tests and diagnostics.
    const Platform::AXObserverRef &appNotificationsObserver() const { return m_appObserver; }
    const Platform::AXObserverRef &focusElementNotificationsObserver() const { return m_focusObserver; }
    const AXUIElementBoundaryMonitor &elementBoundaryMonitor() const { return m_boundaryMonitor; }
    const std::optional<QString> &lastFocusElementValue() const { return m_lastFocusElementValue; }

private:
    // Whether the application's text can be placed on the screen (on a Wayland session, only
    // XWayland's applications).
    bool follows(const Platform::RunningApplication &app) const;
    // The frontmost application and its bundle identifier; empty ones when there is none.
    std::pair<QString, Platform::RunningApplication> frontmostOrEmpty() const;
    // A focus without element and not checkable, for an application that is not followed.
    void publishUnfollowedFocus(const QString &bundleID, const Platform::RunningApplication &app);
    void followWorkspace();
    void followUserEvents();
    void schedulePermissionTick();
    void handleWindowDrag(const Platform::AXUIElement &element);
    void handleFocusChange(const Platform::AXObserverRef &observer, const Platform::AXUIElement &element,
                           const QString &notificationName, int allowedRetries);
    void handleValueChange();
    // Observes the application, then reads its focus again once it has settled; a program still
    // starting that did not answer in time is asked again every 2 s, a few times.
    QCoro::Task<void> observeApplication(Platform::RunningApplication app, Platform::CancellationToken token);
    // The focus read found nothing: a host that let it time out is asked again on a back-off (2 s,
    // doubling up to 16 s) for as long as it stays in front with its focus unread.
    void askAgainIfStalled();
    // The one line that says the application in front does not show its text, and why.
    void logShowsNoText(const Platform::RunningApplication &app);
    // The accessibility interface announced a program that joined late or left.
    void applicationJoined(pid_t pid);
    void applicationLeft(pid_t pid);
    void startWordRetry(const QString &label, const Platform::AXObserverRef &observer,
                        const Platform::AXUIElement &element, const QString &notificationName, int allowedRetries);
    // Re-reads the selection of the Notes focus after a click or drag.
    void rereadNotesSelection();

    Neighbours m_neighbours;
    // The pending work of the last activation: its launch retries and its settling.
    std::optional<Platform::CancellationSource> m_activation;
    // Cancelled when the monitor goes, so that its pending pauses end with it.
    Platform::CancellationSource m_lifetime;
    std::optional<std::optional<Platform::RunningApplication>> m_lastActivation;
    std::shared_ptr<Platform::TaskClock> m_permissionClock;
    std::optional<Platform::TimerId> m_permissionTimer;
    AXUIElementBoundaryMonitor m_boundaryMonitor;
    Platform::AXObserverRef m_appObserver;
    Platform::AXObserverRef m_focusObserver;
    // False while the focused element's host was too busy to say what it is: the element then
    // looks uncheckable, and a later focus notice for the same element reads it again.
    bool m_focusReadInTime = true;
    // A focus read of the host in front is waiting for its back-off.
    bool m_askingStalledHost = false;
    std::chrono::steady_clock::time_point m_lastWindowDragTime{};
    std::optional<QString> m_lastFocusElementValue;
};

}  // namespace Orthova
