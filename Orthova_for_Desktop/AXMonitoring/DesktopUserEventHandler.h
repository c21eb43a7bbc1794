#pragma once

#include "Orthova_for_Desktop/Seams/UserEventHandler.h"

#include <memory>
#include <optional>

namespace Orthova {

class Checker;
class CheckerTasks;

// Decides what the user's input in the host application means: rechecks, repositioning of the
// shown results, hiding the card, a fresh look for the focus, and menu-bar hints for a newly
// activated application. Its neighbours: the monitor (the focus and the permission), the checker
// and its tasks, and through their slots, since they come after it, ProposalCardController,
// MenuBarHintController, BrowserExtensionDetector and AICursor. Main actor.
class DesktopUserEventHandler final : public UserEventHandler {
    Q_OBJECT

public:
    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<CheckerTasks> tasks;
    };

    // Follows nothing until start(), and takes no input before it.
    explicit DesktopUserEventHandler(Neighbours neighbours);

    // From now on follows the monitor's focused application and permission, each change from
    // the next turn of the event loop. Called once, after every neighbour is installed.
    void start();

    void onClick(const Platform::GlobalEvent &event, QScreen *screen) override;
    void onMouseDragged(const Platform::GlobalEvent &event, QScreen *screen) override;
    void onKeyboardCommand(KeyboardCommand command) override;
    void onEscape() override;
    void onArrowKeyNavigation() override;
    void onScrollStart() override;
    void onScrollEnd() override;
    void onWindowDragStart() override;
    void onWindowDragEnd() override;
    QCoro::Task<void> onEditorResize() override;
    void handleClickSideEffects(const AXMonitor::ActiveApp &app) override;

    // Hides the card, and offers the application's menu-bar hint when it is not enabled.
    void activeAppChanged(const std::optional<AXMonitor::ActiveApp> &app);
    // In a Notes table: whether the system's focused element left the cell AXMonitor knows.
    bool notesCellChanged() const;

private:
    void recomputePositionsIfChecking();
    bool checkingIsEnabled() const;
    void recomputePositions(const std::optional<QString> &bundleID) const;
    void recheck(const QString &bundleID) const;
    void forceFocusUpdate() const;

    std::shared_ptr<AXMonitor> m_monitor;
    std::shared_ptr<Checker> m_checker;
    std::shared_ptr<CheckerTasks> m_tasks;
    std::optional<std::optional<AXMonitor::ActiveApp>> m_lastApp;
};

}  // namespace Orthova
