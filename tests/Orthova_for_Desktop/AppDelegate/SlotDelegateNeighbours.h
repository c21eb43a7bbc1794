#pragma once

// For tests that install the delegate's neighbours in the slots: the neighbours as the slots
// hold them now, so make the delegate after the fakes are in.

#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/FocusedTextObserver.h"
#include "Orthova_for_Desktop/Seams/GlobalShortcutHandlers.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/LaunchWindowController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/MissionControlMonitor.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
#include "Orthova_for_Desktop/Seams/WidgetController.h"

inline Orthova::AppDelegate::Neighbours delegateNeighboursOverSlots() {
    using namespace Orthova;
    return {.monitor = AXMonitor::shared(),
            .input = UserEventMonitor::shared(),
            .userEvents = UserEventHandler::shared(),
            .account = AccountController::shared(),
            .updates = UpdateController::shared(),
            .menuBar = MenuBarExtraController::shared(),
            .widget = WidgetController::shared(),
            .editor = EditorController::shared(),
            .launchWindow = LaunchWindowController::shared(),
            .onboarding = OnboardingController::shared(),
            .shortcutHandlers = GlobalShortcutHandlers::shared(),
            .shortcuts = KeyboardShortcuts::shared(),
            .keys = KeyInputManager::shared(),
            .focusedText = FocusedTextObserver::shared(),
            .pasteMonitor = CopyPasteActionMonitor::shared(),
            .overlay = ScreenOverlaySetup::shared(),
            .missionControl = MissionControlMonitor::shared(),
            .settings = SettingsController::shared(),
            .alerts = Alerts::shared()};
}
