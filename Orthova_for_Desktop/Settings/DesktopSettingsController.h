#pragma once

#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Settings/SettingsPages.h"

#include <memory>

namespace Orthova {

class SettingsWindowView;

// The installed SettingsController: one settings window, made on the first showing and kept
// for the life of the program. Main actor.
class DesktopSettingsController : public SettingsController {
public:
    // shortcutsPage makes the shortcuts tab's page; an empty page without it.
    explicit DesktopSettingsController(SettingsPageMaker shortcutsPage = {});
    ~DesktopSettingsController() override;

    QCoro::Task<void> showSettings(SettingsTab tab) override;

    // Null until the first showing.
    SettingsWindowView *window() const { return m_window.get(); }

private:
    void setUpWindow();
    void windowDeactivated();

    SettingsPageMaker m_shortcutsPage;
    std::unique_ptr<SettingsWindowView> m_window;
    bool m_hasInitializedView = false;
};

}  // namespace Orthova
