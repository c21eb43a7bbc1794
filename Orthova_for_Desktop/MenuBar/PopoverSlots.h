#pragma once

#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckingPauseState.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Platform/Workspace/WindowServiceSetup.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orthova {

// The cards the popover's column can hold, in no particular order.
enum class PopoverCardKind {
    header,
    message,
    termsUpdate,
    update,
    grantAccessibility,
    userAccount,
    ratingPrompt,
    appCard,
    appDownloadPrompt,
    appNotSupported,
    checkingPaused,
    settings,
    debugSettings,
    editor,
    footer,
};

// The view that draws the kind: "MBAppCardView", "MenuBarPopoverHeaderView", ….
QString viewName(PopoverCardKind kind);

// The message card's look and button.
enum class MessageBoxType {
    error,
    warning,
};
enum class MessageButtonKind {
    manageSessions,
    retry,
    goToAdvancedSettings,
    // The desktop's session ends, so that the shell loads what was set up for it.
    logOut,
    // What the user turned off of the desktop's setup goes on again.
    turnOnWindowService,
};

struct MessageCardParameters {
    MessageBoxType type = MessageBoxType::error;
    QString description;
    std::optional<MessageButtonKind> button;

    bool operator==(const MessageCardParameters &) const = default;
};

// One card of the column with what it is given.
struct PopoverSlot {
    PopoverCardKind kind = PopoverCardKind::header;
    // For message.
    std::optional<MessageCardParameters> message = std::nullopt;
    // For appCard and appDownloadPrompt: the focused application.
    std::optional<QString> bundleID = std::nullopt;

    bool operator==(const PopoverSlot &) const = default;
};

// Everything the column's choice depends on.
struct PopoverInputs {
    Checker::Status status;
    CheckingPauseState pauseState;
    bool axPermissions = false;
    // The focused application's bundle identifier; nothing without a focus.
    std::optional<QString> focusedBundleID;
    ServerType serverType = ServerType::cloud;
    bool isLoggedIn = false;
    bool shouldShowUpdateBanner = false;
    bool showTermsUpdateNotice = false;
    bool showRatingPrompt = false;
    bool debugMode = false;
    // Why the user's own LocalBackend does not answer (its log line), when it does not.
    std::optional<QString> localBackendProblem = std::nullopt;
    // The user's own LocalBackend has been starting for longer than a moment (a restart).
    bool localBackendStarting = false;
    // The compositor tells nothing of where the session's windows lie (it refused us, or it
    // restarts): their text cannot be underlined.
    bool windowsCannotBePlaced = false;
    // Where the desktop's setup for placing native windows stands (GNOME Shell's extension).
    Platform::WindowServiceSetup::Stage windowServiceStage = Platform::WindowServiceSetup::Stage::none;
};

struct PopoverLayout {
    QList<PopoverSlot> slots;
    int width = 0;
};

// The column's width while the rating prompt shows, and otherwise.
constexpr int popoverWidthWithRatingPrompt = 460;
constexpr int popoverWidth = 380;

// The browsers whose extension the popover offers; compared exactly.
bool isPromptedBrowser(const QString &bundleID);

// The column for the inputs: header, message (the local back end's problem first, then the
// checker's error or the custom server), terms, update or access, account and rating,
// the application group, debug, editor and footer, each under its condition.
PopoverLayout choosePopoverSlots(const PopoverInputs &inputs);

}  // namespace Orthova
