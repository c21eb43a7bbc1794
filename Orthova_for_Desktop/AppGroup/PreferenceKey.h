#pragma once

#include <QString>

namespace Orthova {

// Keys of the application group's settings suite, named after the property that owns them.
// Observers of a property compare UserDefaults::valueChanged's key with these.
struct PreferenceKey {
    static inline const QString dontShowLaunchWindow = QStringLiteral("dontShowLaunchWindow");
    static inline const QString betaChannelUpdatesEnabled = QStringLiteral("betaChannelUpdatesEnabled");
    static inline const QString onboardingCompleted = QStringLiteral("onboardingCompleted");
    static inline const QString enabledApps = QStringLiteral("enabledApps");
    static inline const QString blockedApps = QStringLiteral("blockedApps");
    static inline const QString hasAICursorEnabled = QStringLiteral("hasParaphrasingTriggerEnabled");
    static inline const QString openOnSystemLaunch = QStringLiteral("openOnSystemLaunch");
    static inline const QString showFloatingWidget = QStringLiteral("showFloatingWidget");
    static inline const QString showPremiumRecommendations = QStringLiteral("showPremiumRecommendations");
    static inline const QString showMenuBarExtrasIcon = QStringLiteral("showMenuBarExtrasIcon");
    static inline const QString forcePreferredLanguages = QStringLiteral("forcePreferredLanguages");
    static inline const QString useOxfordSpelling = QStringLiteral("useOxfordSpelling");
    static inline const QString customServerURL = QStringLiteral("customServerUrl");
    static inline const QString serverType = QStringLiteral("serverType");
    static inline const QString preferredLanguages = QStringLiteral("preferredLanguages");
    static inline const QString languageVariantEnglish = QStringLiteral("languageVariantEnglish");
    static inline const QString languageVariantGerman = QStringLiteral("languageVariantGerman");
    static inline const QString languageVariantPortuguese = QStringLiteral("languageVariantPortuguese");
    static inline const QString languageVariantCatalan = QStringLiteral("languageVariantCatalan");
    static inline const QString lastUsedParaphrasingModes = QStringLiteral("lastUsedParaphrasingModes");
    static inline const QString appliedSuggestions = QStringLiteral("appliedSuggestions");
    static inline const QString debugMode = QStringLiteral("debugMode");
    static inline const QString debugShowInspector = QStringLiteral("debugShowInspector");
    static inline const QString debugCollapseInspector = QStringLiteral("debugCollapseInspector");
    static inline const QString debugEnableAllApps = QStringLiteral("debugEnableAllApps");
    static inline const QString debugDisableAmplitude = QStringLiteral("debugDisableAmplitude");
    static inline const QString debugViewOutlines = QStringLiteral("debugViewOutlines");
    static inline const QString debugShowWidgetBounds = QStringLiteral("debugShowWidgetBounds");
    static inline const QString motherTongue = QStringLiteral("motherTongue");
    static inline const QString hasAgreedToChatHistoryStorage = QStringLiteral("hasAgreedToChatHistoryStorage");

    static inline const QString safariExtensionHintLastShown = QStringLiteral("safariExtensionHintLastShown");
    static inline const QString chromeExtensionHintLastShown = QStringLiteral("chromeExtensionHintLastShown");
    static inline const QString firefoxExtensionHintLastShown = QStringLiteral("firefoxExtensionHintLastShown");
    static inline const QString enablePagesHintLastShown = QStringLiteral("enablePagesHintLastShown");
    static inline const QString enableTelegramHintLastShown = QStringLiteral("enableTelegramHintLastShown");
    static inline const QString enableWhatsAppHintLastShown = QStringLiteral("enableWhatsAppHintLastShown");
    static inline const QString enableOutlookHintLastShown = QStringLiteral("enableOutlookHintLastShown");
    static inline const QString enableScrivenerHintLastShown = QStringLiteral("enableScrivenerHintLastShown");
    static inline const QString termsAcceptedDate = QStringLiteral("terms_2024_11_19_AcceptedDate");
    static inline const QString firstUse = QStringLiteral("firstUse");
    static inline const QString termsJuly2026LastDismissed = QStringLiteral("termsJuly2026LastDismissed");
    static inline const QString lastCheckedForAutoUpdateInstall = QStringLiteral("lastCheckedForAutoUpdateInstall");
    static inline const QString lastShownUninstallFeedbackPrompt = QStringLiteral("lastShownUninstallFeedbackPrompt");
    // Read without a property: picky mode of checking, and the stored plan.
    static inline const QString globalPickyMode = QStringLiteral("globalPickyMode");
    static inline const QString hasPremiumSubscription = QStringLiteral("hasPremiumSubscription");
};

}  // namespace Orthova
