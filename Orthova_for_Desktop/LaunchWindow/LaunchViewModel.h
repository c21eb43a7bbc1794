#pragma once

#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupState.h"
#include "Orthova_for_Desktop/Seams/SettingsTab.h"
#include "Platform/Published/Published.h"

#include <QObject>

#include <functional>
#include <optional>

namespace Orthova {

// The welcome window's set-up state, kept current while the window lives, and the window's
// actions. One per window. Main actor.
class LaunchViewModel : public QObject {
    Q_OBJECT
public:
    // closeLaunchWindow closes the window this model belongs to (recording its closing).
    // Without a state, the current one is computed.
    LaunchViewModel(std::optional<LaunchSetupState> setupState, std::function<void()> closeLaunchWindow,
                    QObject *parent = nullptr);

    // Published on every refresh, changed or not.
    Platform::Published<LaunchSetupState> setupState;

    // From the enabled applications (absent counts as empty) and the accessibility trust,
    // which decides first.
    static LaunchSetupState computeSetupState();
    // Whether every installed default application is enabled; true when none is installed.
    // Stores the default list when the setting is absent.
    static bool areAllDefaultAppsEnabled();
    // Opens the settings window on the tab in a task of its own; returns at once.
    static void showSettingsLater(SettingsTab tab);

    // Opens the editor, then closes the window.
    void openEditor();
    // Closes the window, then opens the settings on the applications.
    void openAppSettings();
    // The next set-up step for the state: the applications' settings, the permission's
    // onboarding step, or onboarding from its start; closes the window.
    void continueSetup();

private:
    void setupBindings();
    void refresh();

    std::function<void()> m_closeLaunchWindow;
};

}  // namespace Orthova
