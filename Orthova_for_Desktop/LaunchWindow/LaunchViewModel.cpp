#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace Orthova {

namespace {

void trackLaunchViewModelEvent(TrackerEvent event) {
    Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::launch_window);
}

// The tab is a parameter, so the coroutine keeps its own copy.
QCoro::Task<void> showLaunchSettings(SettingsTab tab) { co_await SettingsController::shared()->showSettings(tab); }

}  // namespace

LaunchViewModel::LaunchViewModel(std::optional<LaunchSetupState> state, std::function<void()> closeLaunchWindow,
                                 QObject *parent)
    : QObject(parent),
      // Every refresh publishes: the grid and the buttons follow the enabled list also while
      // the state stays the same.
      setupState(state.value_or(computeSetupState()), Platform::Publication::everyAssignment),
      m_closeLaunchWindow(std::move(closeLaunchWindow)) {
    setupBindings();
}

LaunchSetupState LaunchViewModel::computeSetupState() {
    QStringList installed = AppGroupDefaults::shared()->enabledApps().value_or(QStringList());
    installed.removeIf([](const QString &bundleID) { return !AppInfo::isInstalled(bundleID); });
    if (!Platform::AXBackend::shared()->isProcessTrusted())
        return LaunchSetupState::axPermissionsPending;
    return installed.isEmpty() ? LaunchSetupState::appSelectionPending : LaunchSetupState::complete;
}

bool LaunchViewModel::areAllDefaultAppsEnabled() {
    QList<AppInfo> defaults = AppInfo::defaultEnabled();
    defaults.removeIf([](const AppInfo &app) { return !AppInfo::isInstalled(app.bundleID); });
    if (defaults.isEmpty())
        return true;
    // Read once: the list read for the first application is the list for all of them.
    const QList<AppInfo> enabled = AppGroupDefaults::shared()->enabledAppList();
    return std::all_of(defaults.cbegin(), defaults.cend(), [&](const AppInfo &app) { return enabled.contains(app); });
}

// Either trigger recomputes the state. Both are queued: a write of the enabled list while a
// view is being built (areAllDefaultAppsEnabled stores the defaults) must not rebuild it under
// its own feet.
void LaunchViewModel::setupBindings() {
    connect(&AppGroupDefaults::shared()->defaults(), &Platform::UserDefaults::valueChanged, this,
            [this](const QString &key) {
                if (key == PreferenceKey::enabledApps)
                    Platform::queueOn(this, [this] { refresh(); });
            });
    // A window of ours becoming the focus window: the desktop's "a window became key".
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window)
            Platform::queueOn(this, [this] { refresh(); });
    });
    Platform::queueOn(this, [this] { refresh(); });
}

void LaunchViewModel::showSettingsLater(SettingsTab tab) {
    Platform::startOnMainActor([tab] { return showLaunchSettings(tab); });
}

void LaunchViewModel::refresh() { setupState.set(computeSetupState()); }

void LaunchViewModel::openEditor() {
    EditorController::shared()->openEditor(std::nullopt, false, std::nullopt);
    m_closeLaunchWindow();
    trackLaunchViewModelEvent(TrackerEvent::opened_editor);
}

void LaunchViewModel::openAppSettings() {
    m_closeLaunchWindow();
    showSettingsLater(SettingsTab::apps);
}

void LaunchViewModel::continueSetup() {
    switch (setupState.value()) {
    case LaunchSetupState::appSelectionPending:
        showSettingsLater(SettingsTab::apps);
        m_closeLaunchWindow();
        trackLaunchViewModelEvent(TrackerEvent::opened_active_apps_settings);
        return;
    case LaunchSetupState::axPermissionsPending:
        OnboardingController::shared()->showOnboarding(SetupStep::accessibility_3);
        m_closeLaunchWindow();
        trackLaunchViewModelEvent(TrackerEvent::opened_onboarding_step_ax);
        return;
    case LaunchSetupState::complete:
        OnboardingController::shared()->showOnboarding(SetupStep::welcome_1);
        m_closeLaunchWindow();
        return;
    }
}

}  // namespace Orthova

#include "moc_LaunchViewModel.cpp"
