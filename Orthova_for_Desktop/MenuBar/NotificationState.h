#pragma once

#include "Orthova_for_Desktop/Seams/Checker.h"

#include <QString>

namespace Orthova {

// The notice the menu-bar item points at with its badge, most urgent first.
enum class NotificationState {
    pendingUpdate,
    incompleteSetup,
    premiumProposals,
    checkingError,
    legalNotice,
    none,
};

// "pending update", "incomplete setup", "has premium proposals", "an error occurred",
// "legal notice", "default".
QString analyticsText(NotificationState state);

// The facts the notice is chosen from.
struct NotificationFacts {
    bool isUpdateAvailable = false;
    bool isProcessTrusted = true;
    bool onboardingCompleted = false;
    Checker::Status status;
    bool showTermsUpdateNotice = false;
};

// The first that holds: an update, incomplete set-up (not trusted after onboarding), paywalled
// proposals, a checking error, the terms notice; otherwise none.
NotificationState notificationState(const NotificationFacts &facts);

// The badge dot of a state.
enum class MenuBarBadge {
    none,
    update,
    warning,
    premium,
};

MenuBarBadge badgeFor(NotificationState state);
// Its colour's name in the asset catalogue; empty for none.
QString badgeColorName(MenuBarBadge badge);

}  // namespace Orthova
