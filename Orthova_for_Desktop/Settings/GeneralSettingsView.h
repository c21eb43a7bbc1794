#pragma once

#include "Orthova_for_Desktop/AppGroup/AppSetting.h"
#include "Orthova_for_Desktop/Seams/TrackerEvent.h"

#include "Orthova_for_Desktop/Settings/SettingsPage.h"

class QCheckBox;

namespace Orthova {

class AccountSettingsView;
class SettingsFooterView;

// The general page: the account section, the start-up and display preferences, the footer.
class GeneralSettingsView : public SettingsPage {
public:
    explicit GeneralSettingsView(QWidget *parent = nullptr);

    // Stores the value, then keeps it, then records the event with it in "settings".
    static void setTracked(AppSetting<bool> &setting, bool value, TrackerEvent event);

    AccountSettingsView *account() const { return m_account; }
    QCheckBox *openOnSystemLaunchToggle() const { return m_openOnSystemLaunch; }
    QCheckBox *hideLaunchWindowToggle() const { return m_hideLaunchWindow; }
    QCheckBox *floatingWidgetToggle() const { return m_floatingWidget; }
    int footerYear() const { return m_footerYear; }

    AppSetting<bool> openOnSystemLaunch;
    AppSetting<bool> hideLaunchWindow;
    AppSetting<bool> showFloatingWidget;
    AppSetting<bool> showRecommendations;
    AppSetting<bool> showMenuBarExtrasIcon;

private:
    AccountSettingsView *m_account;
    QCheckBox *m_openOnSystemLaunch;
    QCheckBox *m_hideLaunchWindow;
    QCheckBox *m_floatingWidget;
    int m_footerYear;
};

}  // namespace Orthova
