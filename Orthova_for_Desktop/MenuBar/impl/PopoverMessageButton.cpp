#include "Orthova_for_Desktop/MenuBar/impl/PopoverMessageButton.h"

#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/WindowServiceSetup.h"
#include "Platform/Workspace/Workspace.h"

namespace Orthova {

QString messageButtonLabel(MessageButtonKind kind) {
    switch (kind) {
    case MessageButtonKind::manageSessions:
        return LocalizedText::CheckerErrorManageSessionsButton();
    case MessageButtonKind::retry:
        return LocalizedText::GeneralRetry();
    case MessageButtonKind::goToAdvancedSettings:
        return LocalizedText::AlertLoginErrorCustomSupportButtonGoToSettings();
    case MessageButtonKind::logOut:
        return LocalizedText::MenuBarPopoverShellExtensionLogOut();
    case MessageButtonKind::turnOnWindowService:
        return LocalizedText::MenuBarPopoverShellExtensionTurnOn();
    }
    return {};
}

ButtonStyle messageButtonStyle(MessageButtonKind kind) {
    if (kind == MessageButtonKind::goToAdvancedSettings || kind == MessageButtonKind::logOut ||
        kind == MessageButtonKind::turnOnWindowService)
        return PrimaryButton{ButtonSize::small, ButtonTheme::brand, false};
    return SecondaryButton{ButtonSize::small, ButtonTheme::error, false};
}

void runMessageButton(MessageButtonKind kind) {
    switch (kind) {
    case MessageButtonKind::manageSessions:
        Platform::Workspace::shared()->openUrl(URL::accountSettings());
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_account, TrackerContext::menu_bar_popover, false,
                                               Tracker::EventType::user);
        return;
    case MessageButtonKind::retry:
        AccountController::shared()->logout();
        openLoginPage(TrackerContext::menu_bar_popover);
        return;
    case MessageButtonKind::goToAdvancedSettings:
        Platform::startOnMainActor([settings = SettingsController::shared()]() -> QCoro::Task<void> {
            co_await settings->showSettings(SettingsTab::advanced);
        });
        return;
    case MessageButtonKind::logOut:
        Platform::WindowServiceSetup::shared()->logOut();
        return;
    case MessageButtonKind::turnOnWindowService:
        Platform::WindowServiceSetup::shared()->turnOn();
        return;
    }
}

}  // namespace Orthova
