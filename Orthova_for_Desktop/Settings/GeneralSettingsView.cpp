#include "Orthova_for_Desktop/Settings/GeneralSettingsView.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Settings/AccountSettingsView.h"
#include "Orthova_for_Desktop/Settings/SettingsFooterView.h"
#include "Orthova_for_Desktop/Settings/impl/PreferencesRowView.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Tasks/TaskClock.h"

#include <QFrame>

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

namespace {
QWidget *generalColumn(std::initializer_list<QWidget *> widgets) {
    auto *column = new QWidget();
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return column;
}

int generalCurrentYear() {
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           Platform::TaskClock::shared()->wallNow().time_since_epoch())
                           .count();
    return QDateTime::fromMSecsSinceEpoch(now).date().year();
}
}  // namespace

void GeneralSettingsView::setTracked(AppSetting<bool> &setting, bool value, TrackerEvent event) {
    setting.set(value);
    Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::settings, false, Tracker::EventType::user,
                                           std::nullopt, value);
}

GeneralSettingsView::GeneralSettingsView(QWidget *parent)
    : SettingsPage(parent),
      openOnSystemLaunch(&AppGroupDefaults::openOnSystemLaunch, &AppGroupDefaults::setOpenOnSystemLaunch),
      hideLaunchWindow(&AppGroupDefaults::dontShowLaunchWindow, &AppGroupDefaults::setDontShowLaunchWindow),
      showFloatingWidget(&AppGroupDefaults::showFloatingWidget, &AppGroupDefaults::setShowFloatingWidget),
      showRecommendations(&AppGroupDefaults::showPremiumRecommendations,
                          &AppGroupDefaults::setShowPremiumRecommendations),
      showMenuBarExtrasIcon(&AppGroupDefaults::showMenuBarExtrasIcon, &AppGroupDefaults::setShowMenuBarExtrasIcon),
      m_account(new AccountSettingsView()),
      m_openOnSystemLaunch(new QCheckBox(LocalizedText::SettingsTabGeneralToggleDescriptionAutoLaunch())),
      m_hideLaunchWindow(new QCheckBox(LocalizedText::LaunchWindowHideCheckbox())),
      m_floatingWidget(new QCheckBox(LocalizedText::SettingsFloatingWidgetToggleLabel())),
      m_footerYear(generalCurrentYear()) {
    QVBoxLayout *layout = makeSettingsPageLayout(this);
    layout->addWidget(m_account);
    layout->addWidget(makeSettingsDivider());

    m_openOnSystemLaunch->setChecked(openOnSystemLaunch.value());
    QObject::connect(m_openOnSystemLaunch, &QCheckBox::toggled, this, [this](bool on) { openOnSystemLaunch.set(on); });
    m_hideLaunchWindow->setChecked(hideLaunchWindow.value());
    QObject::connect(m_hideLaunchWindow, &QCheckBox::toggled, this, [this](bool on) {
        setTracked(hideLaunchWindow, on, TrackerEvent::toggled_hide_launch_window_on_start);
    });
    layout->addWidget(new PreferencesRowView(LocalizedText::SettingsTabGeneralToggleLabelAutoLaunch(),
                                             generalColumn({m_openOnSystemLaunch, m_hideLaunchWindow})));

    m_floatingWidget->setChecked(showFloatingWidget.value());
    // As the menu-bar icon was when the page was made: without it the widget must stay.
    m_floatingWidget->setEnabled(showMenuBarExtrasIcon.value());
    QObject::connect(m_floatingWidget, &QCheckBox::toggled, this, [this](bool on) {
        setTracked(showFloatingWidget, on, TrackerEvent::toggled_show_floating_widget);
    });
    layout->addWidget(new PreferencesRowView(LocalizedText::SettingsDisplayTitle(), generalColumn({m_floatingWidget})));
    layout->addWidget(makeSettingsDivider());

    auto *footer = new QHBoxLayout();
    footer->addStretch(1);
    footer->addWidget(new SettingsFooterView(m_footerYear));
    footer->addStretch(1);
    layout->addLayout(footer);
}

}  // namespace Orthova
