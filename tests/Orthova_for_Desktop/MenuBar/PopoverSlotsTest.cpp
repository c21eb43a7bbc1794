// Which cards the popover's column holds, and in which order, for the states that decide it.
#include "Orthova_for_Desktop/MenuBar/PopoverSlots.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Orthova;
using Kind = PopoverCardKind;
using Category = OVCore::TextFieldErrorCategory;

namespace {

// Signed in on the cloud with the permission, the mail client in front, nothing due.
PopoverInputs settledInputs() {
    PopoverInputs inputs;
    inputs.axPermissions = true;
    inputs.focusedBundleID = QStringLiteral("com.apple.mail");
    inputs.isLoggedIn = true;
    return inputs;
}

Checker::Status failed(Category category) { return Checker::Status::error(OVCore::TextFieldError(category)); }

// Texts are read in the test, after the string table is installed, not when the cases are made.
struct ExpectedMessage {
    MessageBoxType type;
    const QString &(*description)();
    std::optional<MessageButtonKind> button;
};

struct SlotCase {
    std::string name;
    std::function<void(PopoverInputs &)> change;
    std::vector<Kind> kinds;
    std::optional<ExpectedMessage> message = std::nullopt;
    std::optional<QString> bundleID = std::nullopt;
    int width = popoverWidth;
};

std::vector<SlotCase> slotCases() {
    const auto errorCard = [](const QString &(*text)(), std::optional<MessageButtonKind> button) {
        return ExpectedMessage{MessageBoxType::error, text, button};
    };
    const ExpectedMessage customServerWarning{MessageBoxType::warning,
                                              &LocalizedText::MenuBarPopoverCustomServerWarning,
                                              MessageButtonKind::goToAdvancedSettings};
    return {
        {"Settled",
         [](PopoverInputs &) {},
         {Kind::header, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         std::nullopt,
         QStringLiteral("com.apple.mail")},
        {"ErrorBeatsCustomServerWarning",
         [](PopoverInputs &inputs) {
             inputs.serverType = ServerType::local;
             inputs.status = failed(Category::connectionError);
         },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::footer},
         errorCard(&LocalizedText::CheckerErrorConnectionError, std::nullopt)},
        {"PremiumNeededHasNoButton",
         [](PopoverInputs &inputs) { inputs.status = failed(Category::premiumNeeded); },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         errorCard(&LocalizedText::CheckerErrorInvalidCredentials, std::nullopt)},
        {"InvalidCredentialsRetry",
         [](PopoverInputs &inputs) { inputs.status = failed(Category::invalidCredentials); },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         errorCard(&LocalizedText::CheckerErrorInvalidCredentials, MessageButtonKind::retry)},
        {"SessionLimitManagesSessions",
         [](PopoverInputs &inputs) { inputs.status = failed(Category::sessionLimitExceeded); },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         errorCard(&LocalizedText::CheckerErrorSessionLimitReached, MessageButtonKind::manageSessions)},
        {"AnErrorWithoutItsEngineErrorIsUnspecific",
         [](PopoverInputs &inputs) { inputs.status = Checker::Status(Checker::Status::Case::error); },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         errorCard(&LocalizedText::CheckerErrorUnknownErrors, std::nullopt)},
        {"LocalServerWarnsAndDropsAccountAndEditor",
         [](PopoverInputs &inputs) {
             inputs.serverType = ServerType::local;
             inputs.isLoggedIn = false;
         },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::footer},
         customServerWarning},
        {"OtherServerWarnsAndDropsAccountAndEditor",
         [](PopoverInputs &inputs) {
             inputs.serverType = ServerType::other;
             inputs.isLoggedIn = false;
         },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::footer},
         customServerWarning},
        {"UnplaceableWindowsWarnAfterAnError",
         [](PopoverInputs &inputs) { inputs.windowsCannotBePlaced = true; },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         ExpectedMessage{MessageBoxType::warning, &LocalizedText::MenuBarPopoverWindowsCannotBePlaced, std::nullopt}},
        {"ShellExtensionAwaitingLoginOffersToLogOut",
         [](PopoverInputs &inputs) {
             inputs.windowServiceStage = Platform::WindowServiceSetup::Stage::afterNextLogin;
             inputs.windowsCannotBePlaced = true;
         },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         ExpectedMessage{MessageBoxType::warning, &LocalizedText::MenuBarPopoverShellExtensionAfterLogin,
                         MessageButtonKind::logOut}},
        {"ShellExtensionTurnedOffOffersToTurnItOn",
         [](PopoverInputs &inputs) { inputs.windowServiceStage = Platform::WindowServiceSetup::Stage::turnedOff; },
         {Kind::header, Kind::message, Kind::appCard, Kind::settings, Kind::editor, Kind::footer},
         ExpectedMessage{MessageBoxType::warning, &LocalizedText::MenuBarPopoverShellExtensionTurnedOff,
                         MessageButtonKind::turnOnWindowService}},
        {"SignedOutOnTheCloudGetsTheAccountCard",
         [](PopoverInputs &inputs) { inputs.isLoggedIn = false; },
         {Kind::header, Kind::userAccount, Kind::appCard, Kind::settings, Kind::editor, Kind::footer}},
        {"NoPermissionWithChromeOffersTheExtension",
         [](PopoverInputs &inputs) {
             inputs.axPermissions = false;
             inputs.isLoggedIn = false;
             inputs.focusedBundleID = QStringLiteral("com.google.Chrome");
         },
         {Kind::header, Kind::grantAccessibility, Kind::appDownloadPrompt, Kind::settings, Kind::editor, Kind::footer},
         std::nullopt,
         QStringLiteral("com.google.Chrome")},
        {"NoPermissionWithSafariHasNoGroup",
         [](PopoverInputs &inputs) {
             inputs.axPermissions = false;
             inputs.focusedBundleID = QStringLiteral("com.apple.Safari");
         },
         {Kind::header, Kind::grantAccessibility, Kind::editor, Kind::footer}},
        {"BrowsersCompareExactly",
         [](PopoverInputs &inputs) {
             inputs.axPermissions = false;
             inputs.focusedBundleID = QStringLiteral("com.google.chrome");
         },
         {Kind::header, Kind::grantAccessibility, Kind::editor, Kind::footer}},
        {"NoFocusIsNotSupported",
         [](PopoverInputs &inputs) { inputs.focusedBundleID.reset(); },
         {Kind::header, Kind::appNotSupported, Kind::settings, Kind::editor, Kind::footer}},
        {"ANeverCheckedApplicationIsNotSupported",
         [](PopoverInputs &inputs) { inputs.focusedBundleID = QStringLiteral("com.apple.Safari"); },
         {Kind::header, Kind::appNotSupported, Kind::settings, Kind::editor, Kind::footer}},
        {"PausedUntilATimeReplacesTheAppCard",
         [](PopoverInputs &inputs) {
             inputs.pauseState = CheckingPauseState::pausedUntil(QDateTime(QDate(2026, 3, 10), QTime(10, 5)));
         },
         {Kind::header, Kind::checkingPaused, Kind::settings, Kind::editor, Kind::footer}},
        {"PausedIndefinitelyReplacesTheAppCard",
         [](PopoverInputs &inputs) { inputs.pauseState = CheckingPauseState::pausedIndefinitely(); },
         {Kind::header, Kind::checkingPaused, Kind::settings, Kind::editor, Kind::footer}},
        {"AnUpdateHidesAccessAccountAndRating",
         [](PopoverInputs &inputs) {
             inputs.axPermissions = false;
             inputs.isLoggedIn = false;
             inputs.showRatingPrompt = true;
             inputs.shouldShowUpdateBanner = true;
         },
         {Kind::header, Kind::update, Kind::editor, Kind::footer},
         std::nullopt,
         std::nullopt,
         popoverWidthWithRatingPrompt},
        {"RatingFollowsTheAccountCardAndWidens",
         [](PopoverInputs &inputs) {
             inputs.isLoggedIn = false;
             inputs.showRatingPrompt = true;
         },
         {Kind::header, Kind::userAccount, Kind::ratingPrompt, Kind::appCard, Kind::settings, Kind::editor,
          Kind::footer},
         std::nullopt,
         std::nullopt,
         popoverWidthWithRatingPrompt},
        {"TermsComeAfterTheMessage",
         [](PopoverInputs &inputs) {
             inputs.showTermsUpdateNotice = true;
             inputs.status = failed(Category::cancelled);
         },
         {Kind::header, Kind::message, Kind::termsUpdate, Kind::appCard, Kind::settings, Kind::editor, Kind::footer}},
        {"DebugSitsBetweenSettingsAndEditor",
         [](PopoverInputs &inputs) { inputs.debugMode = true; },
         {Kind::header, Kind::appCard, Kind::settings, Kind::debugSettings, Kind::editor, Kind::footer}},
    };
}

void PrintTo(const SlotCase &slotCase, std::ostream *out) { *out << slotCase.name; }

class PopoverSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(PopoverSlots, ChoosesTheColumn) {
    const SlotCase &slotCase = GetParam();
    PopoverInputs inputs = settledInputs();
    slotCase.change(inputs);
    const PopoverLayout layout = choosePopoverSlots(inputs);

    std::vector<Kind> kinds;
    for (const PopoverSlot &slot : layout.slots)
        kinds.push_back(slot.kind);
    EXPECT_EQ(kinds, slotCase.kinds);
    EXPECT_EQ(layout.width, slotCase.width);
    for (const PopoverSlot &slot : layout.slots) {
        if (slot.kind == Kind::message && slotCase.message) {
            const MessageCardParameters expected{slotCase.message->type, slotCase.message->description(),
                                                 slotCase.message->button};
            EXPECT_EQ(slot.message, expected) << slot.message->description.toStdString();
        }
        if ((slot.kind == Kind::appCard || slot.kind == Kind::appDownloadPrompt) && slotCase.bundleID) {
            EXPECT_EQ(slot.bundleID, slotCase.bundleID);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PopoverSlots, testing::ValuesIn(slotCases()),
                         [](const testing::TestParamInfo<SlotCase> &info) { return info.param.name; });

}  // namespace
