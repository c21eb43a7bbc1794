#pragma once

#include "Orthova_for_Desktop/Seams/UserEventHandler.h"

#include <memory>
#include <optional>

namespace Orthova {

// Decides what the user's input in the host application means: rechecks, repositioning of the
// shown results, hiding the card, a fresh look for the focus, and menu-bar hints for a newly
// activated application. Its neighbours: AXMonitor (the focus and the permission, the one
// installed at start()), and through their slots Checker, CheckerTasks, ProposalCardController,
// MenuBarHintController, BrowserExtensionDetector, AICursor, Workspace and AppGroupDefaults.
// Main actor.
class DesktopUserEventHandler final : public UserEventHandler {
    Q_OBJECT

public:
    // Follows nothing until start(), and takes no input before it.
    DesktopUserEventHandler();

    // From now on follows the installed AXMonitor's focused application and permission, each
    // change from the next turn of the event loop. Called once, after every neighbour is
    // installed.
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

    std::shared_ptr<AXMonitor> m_monitor;
    std::optional<std::optional<AXMonitor::ActiveApp>> m_lastApp;
};

}  // namespace Orthova
