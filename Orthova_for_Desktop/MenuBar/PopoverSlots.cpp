#include "Orthova_for_Desktop/MenuBar/PopoverSlots.h"

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/MenuBar/CheckerErrorText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"

namespace Orthova {

namespace {
std::optional<PopoverSlot> popoverMessageSlot(const PopoverInputs &inputs) {
    // The cause of every check's wait comes before what a check reported.
    if (inputs.localBackendProblem)
        return PopoverSlot{
            PopoverCardKind::message,
            MessageCardParameters{
                MessageBoxType::error,
                replacingPlaceholder(LocalizedText::MenuBarPopoverLocalBackendProblem(), *inputs.localBackendProblem),
                std::nullopt}};
    if (inputs.localBackendStarting)
        return PopoverSlot{PopoverCardKind::message,
                           MessageCardParameters{MessageBoxType::warning,
                                                 LocalizedText::MenuBarPopoverLocalBackendStarting(), std::nullopt}};
    if (inputs.status.value == Checker::Status::Case::error) {
        // An error without its engine error reads as an unspecific one.
        const OVCore::TextFieldError error =
            inputs.status.textFieldError.value_or(OVCore::TextFieldError(OVCore::TextFieldErrorCategory::unspecific));
        std::optional<MessageButtonKind> button;
        if (error.category() == OVCore::TextFieldErrorCategory::sessionLimitExceeded)
            button = MessageButtonKind::manageSessions;
        else if (error.category() == OVCore::TextFieldErrorCategory::invalidCredentials)
            button = MessageButtonKind::retry;
        return PopoverSlot{PopoverCardKind::message,
                           MessageCardParameters{MessageBoxType::error, checkerErrorText(error), button}};
    }
    using Stage = Platform::WindowServiceSetup::Stage;
    if (inputs.windowServiceStage == Stage::afterNextLogin)
        return PopoverSlot{
            PopoverCardKind::message,
            MessageCardParameters{MessageBoxType::warning, LocalizedText::MenuBarPopoverShellExtensionAfterLogin(),
                                  MessageButtonKind::logOut}};
    if (inputs.windowServiceStage == Stage::turnedOff)
        return PopoverSlot{
            PopoverCardKind::message,
            MessageCardParameters{MessageBoxType::warning, LocalizedText::MenuBarPopoverShellExtensionTurnedOff(),
                                  MessageButtonKind::turnOnWindowService}};
    if (inputs.windowsCannotBePlaced)
        return PopoverSlot{PopoverCardKind::message,
                           MessageCardParameters{MessageBoxType::warning,
                                                 LocalizedText::MenuBarPopoverWindowsCannotBePlaced(), std::nullopt}};
    if (inputs.serverType != ServerType::cloud)
        return PopoverSlot{
            PopoverCardKind::message,
            MessageCardParameters{MessageBoxType::warning, LocalizedText::MenuBarPopoverCustomServerWarning(),
                                  MessageButtonKind::goToAdvancedSettings}};
    return std::nullopt;
}

PopoverSlot popoverAppCardSlot(const PopoverInputs &inputs) {
    if (inputs.focusedBundleID && !AppInfo::neverEnabled().contains(AppInfo{*inputs.focusedBundleID}))
        return {PopoverCardKind::appCard, std::nullopt, inputs.focusedBundleID};
    if (inputs.focusedBundleID && isPromptedBrowser(*inputs.focusedBundleID))
        return {PopoverCardKind::appDownloadPrompt, std::nullopt, inputs.focusedBundleID};
    return {PopoverCardKind::appNotSupported};
}
}  // namespace

QString viewName(PopoverCardKind kind) {
    switch (kind) {
    case PopoverCardKind::header:
        return QStringLiteral("MenuBarPopoverHeaderView");
    case PopoverCardKind::message:
        return QStringLiteral("MBMessageCardView");
    case PopoverCardKind::termsUpdate:
        return QStringLiteral("MBTermsUpdateCardView");
    case PopoverCardKind::update:
        return QStringLiteral("MBUpdateCardView");
    case PopoverCardKind::grantAccessibility:
        return QStringLiteral("MBGrantAXPermissionsRowView");
    case PopoverCardKind::userAccount:
        return QStringLiteral("MBUserAccountCardView");
    case PopoverCardKind::ratingPrompt:
        return QStringLiteral("RatingPromptView");
    case PopoverCardKind::appCard:
        return QStringLiteral("MBAppCardView");
    case PopoverCardKind::appDownloadPrompt:
        return QStringLiteral("MBAppDownloadPromptCardView");
    case PopoverCardKind::appNotSupported:
        return QStringLiteral("MBAppNotSupportedCardView");
    case PopoverCardKind::checkingPaused:
        return QStringLiteral("MBCheckingPausedCardView");
    case PopoverCardKind::settings:
        return QStringLiteral("MBSettingsCardView");
    case PopoverCardKind::debugSettings:
        return QStringLiteral("MBDebugSettingsCardView");
    case PopoverCardKind::editor:
        return QStringLiteral("MBEditorCardView");
    case PopoverCardKind::footer:
        return QStringLiteral("MBFooterView");
    }
    return {};
}

bool isPromptedBrowser(const QString &bundleID) {
    return bundleID == QLatin1String("com.google.Chrome") || bundleID == QLatin1String("com.microsoft.edgemac") ||
           bundleID == QLatin1String("org.mozilla.firefox");
}

PopoverLayout choosePopoverSlots(const PopoverInputs &inputs) {
    PopoverLayout layout;
    layout.width = inputs.showRatingPrompt ? popoverWidthWithRatingPrompt : popoverWidth;
    QList<PopoverSlot> &slots = layout.slots;
    slots.append({PopoverCardKind::header});
    if (std::optional<PopoverSlot> message = popoverMessageSlot(inputs))
        slots.append(std::move(*message));
    if (inputs.showTermsUpdateNotice)
        slots.append({PopoverCardKind::termsUpdate});
    if (inputs.shouldShowUpdateBanner) {
        slots.append({PopoverCardKind::update});
    } else {
        if (!inputs.axPermissions)
            slots.append({PopoverCardKind::grantAccessibility});
        else if (inputs.serverType == ServerType::cloud && !inputs.isLoggedIn)
            slots.append({PopoverCardKind::userAccount});
        if (inputs.showRatingPrompt)
            slots.append({PopoverCardKind::ratingPrompt});
    }
    if (inputs.axPermissions || (inputs.focusedBundleID && isPromptedBrowser(*inputs.focusedBundleID))) {
        if (inputs.pauseState.value == CheckingPauseState::Case::notPaused)
            slots.append(popoverAppCardSlot(inputs));
        else
            slots.append({PopoverCardKind::checkingPaused});
        slots.append({PopoverCardKind::settings});
    }
    if (inputs.debugMode)
        slots.append({PopoverCardKind::debugSettings});
    if (inputs.serverType == ServerType::cloud)
        slots.append({PopoverCardKind::editor});
    slots.append({PopoverCardKind::footer});
    return layout;
}

}  // namespace Orthova
