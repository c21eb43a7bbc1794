#pragma once

#include <QWidget>

#include <memory>

class QMenu;

namespace Orthova {

class PopoverOptionsButton;
class SettingsController;
class UpdateController;
class UpdateSpinnerView;

// The popover's first row: the logo, the update spinner and the options menu (check for
// updates, feedback, settings, quit). Main thread.
class MenuBarPopoverHeaderView : public QWidget {
public:
    MenuBarPopoverHeaderView(std::shared_ptr<UpdateController> updateMonitor,
                             std::shared_ptr<SettingsController> settingsController, QWidget *parent = nullptr);

    // A new options menu, parented by the caller.
    QMenu *makeOptionsMenu(QWidget *parent) const;

    UpdateSpinnerView *spinner() const { return m_spinner; }
    PopoverOptionsButton *optionsButton() const { return m_options; }

    // The options' actions.
    void checkForUpdates() const;
    // Records "opened_feedback_form" only when the survey's address exists and was opened.
    void sendFeedback() const;
    void openSettings() const;
    void quit() const;

private:
    std::shared_ptr<UpdateController> m_updateMonitor;
    std::shared_ptr<SettingsController> m_settingsController;
    UpdateSpinnerView *m_spinner;
    PopoverOptionsButton *m_options;
};

}  // namespace Orthova
