#pragma once

#include <QWidget>

namespace Platform {
class UserDefaults;
}

namespace Orthova {

class MenuBarExtraController;
class MBSwitchRowView;
class PopoverCards;

// The popover's card for developers, shown in debug mode: opens the inspector, switches every
// application on, draws view outlines and the widget's bounds, switches analytics off, and
// wipes the stored settings. Main actor.
class MBDebugSettingsCardView : public QWidget {
public:
    // standardDefaults: the program's own suite, which keeps the install event's flag.
    explicit MBDebugSettingsCardView(Platform::UserDefaults &standardDefaults, QWidget *parent = nullptr);

    static void showInspector();
    // Both outline keys, then the widget's bounds when they differ.
    static void setViewOutlines(bool on);
    static bool viewOutlines();
    // Stores the choice and stops or restarts analytics and crash reports at once.
    static void setAnalyticsDisabled(bool disabled);
    // Signs out, empties the shared settings suite and marks the install event unsent.
    void clearUserDefaults();

    MBSwitchRowView *enableAllAppsRow() const { return m_enableAllApps; }
    MBSwitchRowView *outlinesRow() const { return m_outlines; }
    MBSwitchRowView *analyticsRow() const { return m_analytics; }

private:
    Platform::UserDefaults &m_standardDefaults;
    MBSwitchRowView *m_enableAllApps;
    MBSwitchRowView *m_outlines;
    MBSwitchRowView *m_analytics;
};

// Puts the debug card into the popover's cards.
void registerDebugSettingsCard(PopoverCards &cards);

}  // namespace Orthova
