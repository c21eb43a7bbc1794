#include "Orthova_for_Desktop/MenuBar/NotificationState.h"

namespace Orthova {

QString analyticsText(NotificationState state) {
    switch (state) {
    case NotificationState::pendingUpdate:
        return QStringLiteral("pending update");
    case NotificationState::incompleteSetup:
        return QStringLiteral("incomplete setup");
    case NotificationState::premiumProposals:
        return QStringLiteral("has premium proposals");
    case NotificationState::checkingError:
        return QStringLiteral("an error occurred");
    case NotificationState::legalNotice:
        return QStringLiteral("legal notice");
    case NotificationState::none:
        break;
    }
    return QStringLiteral("default");
}

NotificationState notificationState(const NotificationFacts &facts) {
    if (facts.isUpdateAvailable)
        return NotificationState::pendingUpdate;
    if (!facts.isProcessTrusted && facts.onboardingCompleted)
        return NotificationState::incompleteSetup;
    if (facts.status.value == Checker::Status::Case::proposals && facts.status.paywalled.total() > 0)
        return NotificationState::premiumProposals;
    if (facts.status.value == Checker::Status::Case::error)
        return NotificationState::checkingError;
    if (facts.showTermsUpdateNotice)
        return NotificationState::legalNotice;
    return NotificationState::none;
}

MenuBarBadge badgeFor(NotificationState state) {
    switch (state) {
    case NotificationState::pendingUpdate:
        return MenuBarBadge::update;
    case NotificationState::incompleteSetup:
    case NotificationState::checkingError:
    case NotificationState::legalNotice:
        return MenuBarBadge::warning;
    case NotificationState::premiumProposals:
        return MenuBarBadge::premium;
    case NotificationState::none:
        break;
    }
    return MenuBarBadge::none;
}

QString badgeColorName(MenuBarBadge badge) {
    switch (badge) {
    case MenuBarBadge::update:
        return QStringLiteral("color-bgnd-brand-default");
    case MenuBarBadge::warning:
        return QStringLiteral("color-accent1-default");
    case MenuBarBadge::premium:
        return QStringLiteral("color-semantic-highlight-default");
    case MenuBarBadge::none:
        break;
    }
    return {};
}

}  // namespace Orthova
