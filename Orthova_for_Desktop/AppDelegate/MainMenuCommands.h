#pragma once

#include "Orthova_for_Desktop/Seams/ApplicationMenu.h"

#include <memory>
#include <vector>

class QAction;
class QMenuBar;

namespace Orthova {

class SettingsController;

// The application's menu commands: settings, a new editor (empty or with the clipboard's
// text), open, find and help, with the platform's Quit. Always enabled; none records an event
// of its own. Main actor.
class MainMenuCommands final : public ApplicationMenu {
public:
    // settingsController: whose window the settings command opens.
    explicit MainMenuCommands(std::shared_ptr<SettingsController> settingsController);
    ~MainMenuCommands() override;

    // Adds every command to the window as a window shortcut; a main window also gets the menu
    // bar in place of its own.
    void attach(QWidget &window) override;

    // The six commands, in order: settings (Ctrl+,), new (Ctrl+N), new from the clipboard
    // (Ctrl+Alt+Shift+V), open (Ctrl+O), find (Ctrl+F), help (no shortcut).
    std::vector<QAction *> commands() const;
    // Quit (Ctrl+Q): a quit request to the application.
    QAction &quitAction() const { return *m_quit; }
    // A new bar: "Orthova" with settings and quit, "File" with new and open, "Edit" with new
    // from the clipboard and find, "Help" with help.
    QMenuBar *makeMenuBar() const;

private:
    std::shared_ptr<SettingsController> m_settingsController;
    std::unique_ptr<QAction> m_settings;
    std::unique_ptr<QAction> m_new;
    std::unique_ptr<QAction> m_newFromClipboard;
    std::unique_ptr<QAction> m_open;
    std::unique_ptr<QAction> m_find;
    std::unique_ptr<QAction> m_help;
    std::unique_ptr<QAction> m_quit;
};

}  // namespace Orthova
