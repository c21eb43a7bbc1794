#pragma once

#include "Orthova_for_Desktop/Services/UserEventHandler.h"

#include <memory>
#include <optional>

namespace Orthova {

// Decides what the user's input in the host application means: rechecks, repositioning of the
// shown results, hiding the card, a fresh look for the focus, and menu-bar hints for a newly
// activated application. Main actor.
class DesktopUserEventHandler final : public UserEventHandler {
    Q_OBJECT

public:
    // Follows AXMonitor::shared()'s focused application and permission from the next turn of
    // the event loop.
    DesktopUserEventHandler();

    void onClick(const Platform::GlobalEvent &event, QScreen *screen) override;
    void onMouseDragged(const Platform::GlobalEvent &event, QScreen *screen) override;
    void onKeyboardCommand() override;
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
    void startFollowing();
    void recomputePositionsIfChecking();

    std::shared_ptr<AXMonitor> m_monitor;
    std::optional<std::optional<AXMonitor::ActiveApp>> m_lastApp;
};

}  // namespace Orthova
