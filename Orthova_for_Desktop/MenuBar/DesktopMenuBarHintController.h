#pragma once

#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Platform/Tasks/Cancellation.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Orthova {

class FloatingPanel;
class MenuBarExtraController;
class MenuBarHintView;

// The one-time hints under the menu-bar item: which hint an application brings, when each was
// shown, the panel that hangs the bubble from the item and its close after 20 seconds. Main
// thread.
class DesktopMenuBarHintController final : public QObject, public MenuBarHintController {
public:
    explicit DesktopMenuBarHintController(std::shared_ptr<MenuBarExtraController> menuBarExtraController);
    ~DesktopMenuBarHintController() override;

    // The hint of the first table entry naming bundleID, unless its date is stored; stores the
    // date of this showing, whether or not the item could be found.
    void showHintIfNeeded(const QString &bundleID) override;
    void showHint(TrackerEvent event, const std::optional<QString> &appID) override;
    void hideHint() override;

    // Puts the panel under the menu-bar item, or over it when the item lies in the lower half of
    // its screen, keeping 20 points off the screen's right edge; false, reported, when the item
    // cannot be found.
    bool updateHintPosition();

    FloatingPanel &window() const { return *m_window; }
    MenuBarHintView &hintView() const { return *m_hintView; }

private:
    void handleHintClick();

    std::unique_ptr<FloatingPanel> m_window;
    MenuBarHintView *m_hintView = nullptr;
    std::shared_ptr<MenuBarExtraController> m_menuBarExtraController;
    std::optional<Platform::CancellationSource> m_closeTask;
};

}  // namespace Orthova
