#include "Orthova_for_Desktop/Texts/LocalizedEntry.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Orthova_for_Desktop/Texts/TextSource.h"
#include "Platform/Logging/Logger.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Platform;
using namespace Orthova;

namespace {

using namespace std::chrono_literals;

// Every key of the table with its accessor, by area.
struct KeyAccessor {
    const char *key;
    const QString &(*read)();
};
#define KEY(name) \
    KeyAccessor { #name, &LocalizedText::name }
const KeyAccessor allKeys[] = {
    // Shared words
    KEY(Beta),
    KEY(GeneralCancel),
    KEY(GeneralLocalResult),
    KEY(GeneralLogin),
    KEY(GeneralLogout),
    KEY(GeneralOK),
    KEY(GeneralRetry),
    KEY(GeneralSignUp),
    KEY(GeneralTermsAndPrivacy),
    // Application menu
    KEY(MainMenuFind),
    KEY(MainMenuHelp),
    KEY(MainMenuNew),
    KEY(MainMenuOpen),
    KEY(MainMenuSettings),
    // Modal alerts
    KEY(AlertApplicationCannotStartDescription),
    KEY(AlertApplicationCannotStartTitle),
    KEY(AlertDictionaryNotSavedDescription),
    KEY(AlertDictionaryNotSavedTitle),
    KEY(AlertDictionaryLoginDescription),
    KEY(AlertEditorLoginDescription),
    KEY(AlertLoginErrorCustomSupportButtonGoToSettings),
    KEY(AlertLoginErrorDescription),
    KEY(AlertLoginErrorSupportButton),
    KEY(AlertLoginErrorTitle),
    KEY(AlertLoginTitle),
    KEY(AlertQuitAppCancel),
    KEY(AlertQuitAppConfirmation),
    KEY(AlertQuitAppDescription),
    KEY(AlertQuitAppFeedback),
    KEY(AlertQuitAppTitle),
    KEY(AlertSidebarLoginDescription),
    // Known applications
    KEY(AppNamesMessages),
    KEY(AppNamesNotes),
    KEY(AppNamesStickies),
    // Language variants
    KEY(lang_ar),
    KEY(lang_ast_es),
    KEY(lang_be_by),
    KEY(lang_br_fr),
    KEY(lang_ca_es),
    KEY(lang_ca_es_valencia),
    KEY(lang_da_dk),
    KEY(lang_de_at),
    KEY(lang_de_ch),
    KEY(lang_de_de),
    KEY(lang_el_gr),
    KEY(lang_en_au),
    KEY(lang_en_ca),
    KEY(lang_en_gb),
    KEY(lang_en_nz),
    KEY(lang_en_us),
    KEY(lang_en_za),
    KEY(lang_eo),
    KEY(lang_es),
    KEY(lang_fa),
    KEY(lang_fr),
    KEY(lang_ga_ie),
    KEY(lang_gl_es),
    KEY(lang_it),
    KEY(lang_ja_jp),
    KEY(lang_km_kh),
    KEY(lang_nl),
    KEY(lang_no),
    KEY(lang_pl_pl),
    KEY(lang_pt_ao),
    KEY(lang_pt_br),
    KEY(lang_pt_pt),
    KEY(lang_ro_ro),
    KEY(lang_ru_ru),
    KEY(lang_sk_sk),
    KEY(lang_sl_si),
    KEY(lang_sv),
    KEY(lang_ta_in),
    KEY(lang_tl_ph),
    KEY(lang_uk_ua),
    KEY(lang_zh_cn),
    // Rating prompt
    KEY(FeedbackRating1Bad),
    KEY(FeedbackRating2Soso),
    KEY(FeedbackRating3OK),
    KEY(FeedbackRating4Good),
    KEY(FeedbackRating5Excellent),
    KEY(FeedbackRatingDescription),
    KEY(FeedbackRatingProvideDetails),
    KEY(FeedbackRatingSent),
    KEY(FeedbackRatingThanksForBadFeedback),
    KEY(FeedbackRatingThanksForGoodFeedback),
    KEY(FeedbackRatingTitle),
    // Menu-bar popover
    KEY(MenuBarPopoverCheckForUpdates),
    KEY(MenuBarPopoverCustomServerWarning),
    KEY(MenuBarPopoverLocalBackendProblem),
    KEY(MenuBarPopoverLocalBackendStarting),
    KEY(MenuBarPopoverMoreOptionsDropdownHint),
    KEY(MenuBarPopoverOpenSettings),
    KEY(MenuBarPopoverPauseChecking),
    KEY(MenuBarPopoverPauseCheckingHour),
    KEY(MenuBarPopoverPauseCheckingMinutes),
    KEY(MenuBarPopoverPauseCheckingPaused),
    KEY(MenuBarPopoverPauseCheckingUntil),
    KEY(MenuBarPopoverPauseCheckingUntilRestart),
    KEY(MenuBarPopoverPauseForRestOfDay),
    KEY(MenuBarPopoverQuit),
    KEY(MenuBarPopoverResumeChecking),
    KEY(MenuBarPopoverSectionAccountDescritpion),
    KEY(MenuBarPopoverSectionAccountTitle),
    KEY(MenuBarPopoverSectionActiveApplicationToggleChecking),
    KEY(MenuBarPopoverSectionAppStatusBetaSupport),
    KEY(MenuBarPopoverSectionAppStatusEditorSupport),
    KEY(MenuBarPopoverSectionAppStatusExtensionSupport),
    KEY(MenuBarPopoverSectionAppStatusFullSupport),
    KEY(MenuBarPopoverSectionAppStatusShowsNoText),
    KEY(MenuBarPopoverSectionBrowserEnable),
    KEY(MenuBarPopoverSectionBrowserInfo),
    KEY(MenuBarPopoverSectionDebugButtonClearUserDefaults),
    KEY(MenuBarPopoverSectionDebugEnableAllApps),
    KEY(MenuBarPopoverSectionDebugTitle),
    KEY(MenuBarPopoverSectionDebugToggleShowViewOutlines),
    KEY(MenuBarPopoverSectionEditorCta),
    KEY(MenuBarPopoverSectionEditorDescription),
    KEY(MenuBarPopoverSectionEditorHeadline),
    KEY(MenuBarPopoverSectionEditorNoShortcutDescription),
    KEY(MenuBarPopoverSectionEnableAccessibilityDescription),
    KEY(MenuBarPopoverSectionEnableAccessibilityHeadline),
    KEY(MenuBarPopoverSectionEnableAccessibilityPrimaryButton),
    KEY(MenuBarPopoverSectionFeedbackButtonSendFeedback),
    KEY(MenuBarPopoverSectionGeneralTitle),
    KEY(MenuBarPopoverSectionGeneralToggleParaphrasing),
    KEY(MenuBarPopoverSectionGeneralToggleParaphrasingSubLine),
    KEY(MenuBarPopoverSectionGeneralTogglePicky),
    KEY(MenuBarPopoverSectionGeneralTogglePickySubLine),
    KEY(MenuBarPopoverSectionLanguageAutoDetected),
    KEY(MenuBarPopoverSectionNewEditorDescription),
    KEY(MenuBarPopoverSectionNotSupportedLabelApps),
    KEY(MenuBarPopoverSectionNotSupportedLabelShortcut),
    KEY(MenuBarPopoverSectionOpenEditorButton),
    KEY(MenuBarPopoverSectionOpenNewEditorButton),
    KEY(MenuBarPopoverSectionOpenSidebarButton),
    KEY(MenuBarPopoverSectionTermsJuly2026UpdateAccept),
    KEY(MenuBarPopoverSectionTermsJuly2026UpdateDescription),
    KEY(MenuBarPopoverSectionTermsJuly2026UpdateHeadlineOV),
    KEY(MenuBarPopoverSectionTermsJuly2026UpdateLater),
    KEY(MenuBarPopoverShellExtensionAfterLogin),
    KEY(MenuBarPopoverShellExtensionLogOut),
    KEY(MenuBarPopoverShellExtensionTurnedOff),
    KEY(MenuBarPopoverShellExtensionTurnOn),
    KEY(ShellExtensionInstalledNotice),
    KEY(ShellExtensionInstalledTitle),
    KEY(MenuBarPopoverWindowsCannotBePlaced),
    // Menu-bar hints
    KEY(MenuBarHintCompleteSetupTitle),
    KEY(MenuBarHintEnableBrowserExtensionSubtitle),
    KEY(MenuBarHintEnableBrowserExtensionTitle),
    KEY(MenuBarHintEnableOutlookSubtitle),
    KEY(MenuBarHintEnableOutlookTitle),
    KEY(MenuBarHintEnablePagesSubtitle),
    KEY(MenuBarHintEnablePagesTitle),
    KEY(MenuBarHintEnableScrivenerSubtitle),
    KEY(MenuBarHintEnableScrivenerTitle),
    KEY(MenuBarHintEnableTelegramSubtitle),
    KEY(MenuBarHintEnableTelegramTitle),
    KEY(MenuBarHintEnableWhatsAppSubtitle),
    KEY(MenuBarHintEnableWhatsAppTitle),
    KEY(MenuBarHintReadySubtitle),
    KEY(MenuBarHintReadyTitle),
    // Checking errors
    KEY(CheckerErrorAbortError),
    KEY(CheckerErrorAccessDenied),
    KEY(CheckerErrorConnectionError),
    KEY(CheckerErrorInvalidCredentials),
    KEY(CheckerErrorInvalidSession),
    KEY(CheckerErrorManageSessionsButton),
    KEY(CheckerErrorSessionLimitReached),
    KEY(CheckerErrorTextTooLong),
    KEY(CheckerErrorTooManyErrors),
    KEY(CheckerErrorUnknownErrors),
    // Settings window
    KEY(BetaUpdateChannelDescription),
    KEY(BetaUpdateChannelToggleLabel),
    KEY(BetaUpdateChannelToggleTitle),
    KEY(CorrectionShortcutOpen),
    KEY(CorrectionShortcutOpenInfo),
    KEY(ParaphrasingShortcutOpen),
    KEY(ParaphrasingShortcutOpenInfo),
    KEY(SettingsBlockListEmptySubtitle),
    KEY(SettingsBlockListEmptyTitle),
    KEY(SettingsBlockListRemove),
    KEY(SettingsBlockListUnblockAll),
    KEY(SettingsDisplayTitle),
    KEY(SettingsFloatingWidgetToggleLabel),
    KEY(SettingsLegalImprint),
    KEY(SettingsLegalPrivacyPolicy),
    KEY(SettingsTabAccountButtonTitleAccountSettings),
    KEY(SettingsTabAccountButtonTitleOpenDictionary),
    KEY(SettingsTabAccountDisableCustomServerSettings),
    KEY(SettingsTabAccountDisableCustomServerSettingsButtonLabel),
    KEY(SettingsTabAdvanced),
    KEY(SettingsTabAdvancedCustomServer),
    KEY(SettingsTabAdvancedCustomServerSaveButton),
    KEY(SettingsTabAdvancedCustomServerTypeCloud),
    KEY(SettingsTabAdvancedCustomServerTypeLocal),
    KEY(SettingsTabAdvancedCustomServerTypeOther),
    KEY(SettingsTabAdvancedCustomServerTypeThisComputer),
    KEY(SettingsTabAdvancedLogoutButtonLabel),
    KEY(SettingsTabAdvancedLogoutMessage),
    KEY(SettingsTabAppsDisableAllButton),
    KEY(SettingsTabAppsEnableAllButton),
    KEY(SettingsTabAppsListEnableApp),
    KEY(SettingsTabAppsListInfo),
    KEY(SettingsTabAppsListTitle),
    KEY(SettingsTabBlockedAppsListInfo),
    KEY(SettingsTabBlockedAppsListTitle),
    KEY(SettingsTabGeneral),
    KEY(SettingsTabGeneralButtonTitleExportLogs),
    KEY(SettingsTabGeneralDescriptionExportLogs),
    KEY(SettingsTabGeneralOpenEditorShortcut),
    KEY(SettingsTabGeneralRowLabelExportLogs),
    KEY(SettingsTabGeneralToggleDescriptionAutoLaunch),
    KEY(SettingsTabGeneralToggleLabelAutoLaunch),
    KEY(SettingsTabLanguages),
    KEY(SettingsTabLanguagesForcePreferredLanguages),
    KEY(SettingsTabLanguagesSelectLabelAllLanguages),
    KEY(SettingsTabLanguagesSelectLabelLanguageVariants),
    KEY(SettingsTabLanguagesSelectLabelMotherTongue),
    KEY(SettingsTabLanguagesSelectLabelPopularLanguages),
    KEY(SettingsTabLanguagesSelectLabelPreferredLanguages),
    KEY(SettingsTabLanguagesSelectPlaceholderPreferredLanguages),
    KEY(SettingsTabLanguagesToggleOxfordSpelling),
    KEY(SettingsTabShortcuts),
    KEY(SettingsTabWhitelist),
    KEY(SettingsTagGeneralOpenEditorShortcutInfo),
    KEY(SettingsTitle),
    KEY(UserAccountTeaserBulletPointItem1),
    KEY(UserAccountTeaserBulletPointItem2),
    KEY(UserAccountTeaserBulletPointItem3),
    KEY(UserAccountTeaserDescription),
    KEY(UserAccountTeaserHeadline),
    KEY(UserAccountTeaserHint),
    // Onboarding and welcome window
    KEY(AlternativeWelcomeViewAccessibilityDescription),
    KEY(AlternativeWelcomeViewAccessibilityHeadline),
    KEY(AlternativeWelcomeViewAccessibilitySecondaryCTA),
    KEY(AlternativeWelcomeViewAppSelectDescription),
    KEY(AlternativeWelcomeViewAppSelectHeadline),
    KEY(AlternativeWelcomeViewAppSelectMoreAppsCTA),
    KEY(AlternativeWelcomeViewAppSelectMoreAppsDescription),
    KEY(AlternativeWelcomeViewAppSelectPrimaryCTA),
    KEY(AlternativeWelcomeViewFinalViewDescription),
    KEY(AlternativeWelcomeViewFinalViewMoreApps),
    KEY(AlternativeWelcomeViewFinalViewOpen),
    KEY(FeatureWelcomeViewDescription),
    KEY(FeatureWelcomeViewFeature1),
    KEY(FeatureWelcomeViewFeature2),
    KEY(FeatureWelcomeViewFeature3),
    KEY(FeatureWelcomeViewFooter),
    KEY(FeatureWelcomeViewHeadline),
    KEY(LaunchWindowAccountAppSettings),
    KEY(LaunchWindowAccountDetails),
    KEY(LaunchWindowAccountDictionary),
    KEY(LaunchWindowAccountStyleGuide),
    KEY(LaunchWindowCreateAccountDictionary),
    KEY(LaunchWindowCreateAccountDistractionFree),
    KEY(LaunchWindowCreateAccountLogin),
    KEY(LaunchWindowCreateAccountSecurelyStored),
    KEY(LaunchWindowCreateAccountSignUp),
    KEY(LaunchWindowCreateAccountSubtitle),
    KEY(LaunchWindowCreateAccountTitle),
    KEY(LaunchWindowDontShowCheckbox),
    KEY(LaunchWindowEnableMoreAppsButton),
    KEY(LaunchWindowFinishSetupButton),
    KEY(LaunchWindowHideCheckbox),
    KEY(LaunchWindowOpenEditorButton),
    KEY(LaunchWindowSetupAXPermissionsDescription),
    KEY(LaunchWindowSetupAXPermissionsInfoLink),
    KEY(LaunchWindowSetupAXPermissionsTitle),
    KEY(LaunchWindowSetupEnableAppsDescription),
    KEY(LaunchWindowSetupEnableAppsTitle),
    KEY(LaunchWindowSetupStartWritingDescription),
    KEY(LaunchWindowSetupStartWritingTitle),
    KEY(LaunchWindowStatusSetupComplete),
    KEY(LaunchWindowStatusSetupMissing),
    KEY(NewWelcomeViewPrimaryAction),
    KEY(NewWelcomeViewPrivacyPolicy),
    KEY(OnboardingChecklistStep1SecondaryButton),
    KEY(OnboardingChecklistStep1Waiting),
    KEY(OnboardingFinalStateHeadline),
    KEY(OnboardingWebExtensionDescription),
    KEY(OnboardingWebExtensionHeadline),
    KEY(OnboardingWebExtensionInstall),
    KEY(OnboardingWebExtensionWaiting),
    KEY(WelcomeViewBackButton),
    KEY(WelcomeViewSkipButton),
    // Updates and installation
    KEY(EmergencyUpdateDescription),
    KEY(EmergencyUpdateInstallButton),
    KEY(EmergencyUpdateSkipButton),
    KEY(EmergencyUpdateTitle),
    KEY(InstallationAlreadyUpToDateMessage),
    KEY(InstallationAlreadyUpToDateTitle),
    KEY(UninstallFeedbackPromptDecline),
    KEY(UninstallFeedbackPromptDescription),
    KEY(UninstallFeedbackPromptGiveFeedback),
    KEY(UninstallFeedbackPromptTitle),
    KEY(SystemPanelCancel),
    KEY(SystemPanelOkay),
    KEY(UpdaterDownload),
    KEY(UpdaterFallbackReleaseNotesDescription),
    KEY(UpdaterFallbackReleaseNotesTitle),
    KEY(UpdaterHistoryUpdateAvailable),
    KEY(UpdaterInstall),
    KEY(UpdaterNoUpdatesBody),
    KEY(UpdaterNoUpdatesTitle),
    KEY(UpdaterNotSetUpBody),
    KEY(UpdaterNotSetUpTitle),
    KEY(UpdaterPackageManagedBody),
    KEY(UpdaterPackageManagedTitle),
    // Proposal card and paraphrasing
    KEY(ErrorCardActionDictionary),
    KEY(ErrorCardActionDisableRecommendations),
    KEY(ErrorCardActionIgnore),
    KEY(ErrorCardActionMore),
    KEY(ErrorCardMatchTitleFallback),
    KEY(ErrorCardRecommendationTypeClarity),
    KEY(ErrorCardRephrasingLabelAcademic),
    KEY(ErrorCardRephrasingLabelAll),
    KEY(ErrorCardRephrasingLabelCreative),
    KEY(ErrorCardRephrasingLabelExpanded),
    KEY(ErrorCardRephrasingLabelFluent),
    KEY(ErrorCardRephrasingLabelFormal),
    KEY(ErrorCardRephrasingLabelGeneral),
    KEY(ErrorCardRephrasingLabelNatural),
    KEY(ErrorCardRephrasingLabelShort),
    KEY(ErrorCardRephrasingLabelSimple),
    KEY(ErrorCardTNCopy),
    KEY(ErrorCardTNRephrasingLabelPost),
    KEY(ErrorCardTNRephrasingLabelPre),
    KEY(TNUpgradeTeaserAcademicDescription),
    KEY(TNUpgradeTeaserAcademicHeadline),
    KEY(TNUpgradeTeaserButtonLabel),
    KEY(TNUpgradeTeaserCreativeDescription),
    KEY(TNUpgradeTeaserCreativeHeadline),
    KEY(TNUpgradeTeaserDefaultDescription),
    KEY(TNUpgradeTeaserDefaultHeadline),
    KEY(TNUpgradeTeaserExpandedDescription),
    KEY(TNUpgradeTeaserExpandedHeadline),
    KEY(TNUpgradeTeaserFluentDescription),
    KEY(TNUpgradeTeaserFluentHeadline),
    KEY(TNUpgradeTeaserFormalDescription),
    KEY(TNUpgradeTeaserFormalHeadline),
    KEY(TNUpgradeTeaserNaturalDescription),
    KEY(TNUpgradeTeaserNaturalHeadline),
    KEY(TNUpgradeTeaserShortDescription),
    KEY(TNUpgradeTeaserShortHeadline),
    KEY(TNUpgradeTeaserSimpleDescription),
    KEY(TNUpgradeTeaserSimpleHeadline),
    // AI writing tools and AI cursor
    KEY(AICursorTriggerTitle),
    KEY(AiToolsTitleFixGrammar),
    KEY(CoreToolsApply),
    KEY(CoreToolsBack),
    KEY(CoreToolsCopy),
    KEY(CoreToolsHeaderLabelMore),
    KEY(CoreToolsHumanize),
    KEY(CoreToolsHumanizeSelection),
    KEY(CoreToolsParaphrase),
    KEY(CoreToolsParaphraseSelection),
    KEY(CoreToolsPremiumCharacterLimitDescription),
    KEY(CoreToolsPremiumCharacterLimitHeadline),
    KEY(CoreToolsSendFeedback),
    KEY(CoreToolsStateCharacterLimitDescription),
    KEY(CoreToolsStateCharacterLimitHeadline),
    KEY(CoreToolsStateGeneralErrorDescription),
    KEY(CoreToolsStateGeneralErrorHeadline),
    KEY(CoreToolsStateLanguageNotSupportedDescription),
    KEY(CoreToolsStateLanguageNotSupportedHeadline),
    KEY(CoreToolsStateNoParaphrasingSuggestionsDescription),
    KEY(CoreToolsStateNoParaphrasingSuggestionsHeadline),
    KEY(CoreToolsStateRateLimitDescription),
    KEY(CoreToolsStateRateLimitHeadline),
    KEY(CoreToolsTranslate),
    KEY(CoreToolsTranslateSelection),
    // Mail
    KEY(InlineTeaserAppleMailDraftingReply),
    KEY(InlineTeaserAppleMailLabelHere),
    KEY(InlineTeaserAppleMailLabelIntro),
    KEY(InlineTeaserAppleMailLabelOr),
    KEY(MailSmartReplyContentActionError),
    KEY(MailSmartReplyContentDescriptionError),
    KEY(MailSmartReplyContentTitleError),
    KEY(MailSmartReplyFooterActionSubmitFull),
    KEY(MailSmartReplyFooterActionSubmitPartial),
    KEY(MailSmartReplyHeaderTitleAnalyzing),
    KEY(MailSmartReplyHeaderTitleGenerating),
    KEY(MailSmartReplyHeaderTitleQuestions),
    KEY(MailSmartReplyHeaderTitleSingleQuestionAnswers),
    KEY(MailSmartReplyPickerDefaultSelection),
    KEY(MailSmartReplyPickerPrompt),
    // Editor windows
    KEY(EditorLoadingErrorSubTitle),
    KEY(EditorLoadingErrorTitle),
    KEY(EditorLoadingRetry),
    KEY(EditorLoadingSubTitle),
    KEY(EditorLoadingTitle),
    KEY(EditorNoAXAlertCancelButton),
    KEY(EditorNoAXAlertDescription),
    KEY(EditorNoAXAlertGrantButton),
    KEY(EditorNoAXAlertTitle),
    // Editor assistant sidebar
    KEY(AIChatStorageAgreementAgree),
    KEY(AIChatStorageAgreementDescription),
    KEY(AIChatStorageAgreementQuit),
    KEY(AIChatStorageAgreementTitle),
    KEY(EditorAssistantAccept),
    KEY(EditorAssistantAcceptAllButton),
    KEY(EditorAssistantAcceptAllGrammarLabel),
    KEY(EditorAssistantAcceptAllGrammarLabelHighlight),
    KEY(EditorAssistantAddToDictionary),
    KEY(EditorAssistantIgnore),
    KEY(EditorAssistantStateAllGood),
    KEY(EditorAssistantStateNoText),
    KEY(EditorAssistantTabAIChat),
    KEY(EditorAssistantTabWriting),
};
#undef KEY

// Texts that take one value: exactly one placeholder, whatever its name.
const QSet<QString> singleValueKeys{
    "AIChatStorageAgreementDescription",
    "AlertApplicationCannotStartTitle",
    "AlertDictionaryNotSavedTitle",
    "AlertQuitAppCancel",
    "AlertQuitAppConfirmation",
    "AlternativeWelcomeViewAppSelectDescription",
    "AlternativeWelcomeViewFinalViewDescription",
    "AlternativeWelcomeViewFinalViewOpen",
    "BetaUpdateChannelDescription",
    "BetaUpdateChannelToggleLabel",
    "CheckerErrorTextTooLong",
    "EditorAssistantAcceptAllGrammarLabel",
    "EditorAssistantAcceptAllGrammarLabelHighlight",
    "EditorLoadingErrorSubTitle",
    "EditorNoAXAlertDescription",
    "FeatureWelcomeViewDescription",
    "FeatureWelcomeViewHeadline",
    "FeedbackRatingDescription",
    "FeedbackRatingThanksForBadFeedback",
    "FeedbackRatingThanksForGoodFeedback",
    "InstallationAlreadyUpToDateMessage",
    "InstallationAlreadyUpToDateTitle",
    "UninstallFeedbackPromptDescription",
    "LaunchWindowSetupAXPermissionsDescription",
    "LaunchWindowSetupEnableAppsDescription",
    "LaunchWindowStatusSetupComplete",
    "LaunchWindowStatusSetupMissing",
    "MenuBarHintReadyTitle",
    "MenuBarPopoverPauseCheckingHour",
    "MenuBarPopoverPauseCheckingMinutes",
    "MenuBarPopoverPauseCheckingUntil",
    "MenuBarPopoverQuit",
    "MenuBarPopoverSectionAccountTitle",
    "MenuBarPopoverSectionActiveApplicationToggleChecking",
    "MenuBarPopoverSectionEditorDescription",
    "MenuBarPopoverSectionEnableAccessibilityDescription",
    "OnboardingWebExtensionDescription",
    "OnboardingWebExtensionHeadline",
    "SettingsBlockListEmptySubtitle",
    "SettingsTabAppsListEnableApp",
    "SettingsTabAppsListInfo",
    "SettingsTabAppsListTitle",
    "SettingsTabBlockedAppsListInfo",
    "SettingsTabBlockedAppsListTitle",
    "SettingsTitle",
    "UpdaterNoUpdatesBody",
    "UpdaterNotSetUpBody",
    "UpdaterPackageManagedBody",
    "UserAccountTeaserHeadline",
};

// Texts that take named values: exactly these placeholders.
const QHash<QString, QStringList> namedValueKeys{
    {"AlertQuitAppDescription", {"brand"}},
    {"AlternativeWelcomeViewAccessibilityDescription", {"brand"}},
    {"EmergencyUpdateDescription", {"brand"}},
    {"ErrorCardActionMore", {"brand"}},
    {"MenuBarHintEnableBrowserExtensionTitle", {"brand", "browser"}},
    {"MenuBarPopoverSectionBrowserInfo", {"brand", "browser"}},
    {"OnboardingWebExtensionInstall", {"brand", "browser"}},
    {"MenuBarPopoverSectionBrowserEnable", {"browser"}},
    {"GeneralTermsAndPrivacy", {"privacyLink", "termsLink"}},
    {"MenuBarPopoverLocalBackendProblem", {"logLine"}},
    {"MenuBarPopoverSectionTermsJuly2026UpdateDescription", {"date", "ppLink", "stLink", "tosLink"}},
};

QStringList placeholderNames(const QString &text) {
    static const QRegularExpression placeholder(QStringLiteral("%\\{([^}\\n]+)\\}"));
    QStringList names;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        names << match.captured(1);
    names.sort();
    return names;
}

TEST(EnglishTable, HoldsEveryKeyWithItsPlaceholdersAndNoOther) {
    const StringTable english = StringTable::forLanguages({"en"});
    ASSERT_EQ(english.language(), "en");
    ASSERT_EQ(std::size(allKeys), 409u);

    QSet<QString> expectedKeys;
    for (const KeyAccessor &entry : allKeys) {
        const QString key = QString::fromLatin1(entry.key);
        expectedKeys.insert(key);
        ASSERT_TRUE(english.texts().contains(key)) << entry.key;
        const QString text = english.texts().value(key);
        EXPECT_FALSE(text.isEmpty()) << entry.key;
        const QStringList names = placeholderNames(text);
        if (singleValueKeys.contains(key))
            EXPECT_EQ(names.size(), 1) << entry.key << ": " << text.toStdString();
        else if (namedValueKeys.contains(key))
            EXPECT_EQ(names, namedValueKeys.value(key)) << entry.key << ": " << text.toStdString();
        else
            EXPECT_FALSE(text.contains("%{")) << entry.key << ": " << text.toStdString();
    }
    EXPECT_EQ(expectedKeys.size(), 409);
    // Literals kept as their own keys have no accessor; English shows them as they stand.
    for (const QString &literal :
         {QStringLiteral("© %{year} %{owner}"), QStringLiteral(" – "), QStringLiteral("v%{version}"),
          QStringLiteral("Made with"), QStringLiteral("by %@")}) {
        EXPECT_EQ(english.texts().value(literal), literal);
        expectedKeys.insert(literal);
    }
    EXPECT_EQ(QSet<QString>(english.texts().keyBegin(), english.texts().keyEnd()), expectedKeys);
}

TEST(EnglishTable, AccessorsAndLabelsReadTheTable) {
    const auto english = std::make_shared<StringTable>(StringTable::forLanguages({"en"}));
    const ScopedService<TextSource> install(TextSource::slot(), english);
    for (const KeyAccessor &entry : allKeys)
        EXPECT_EQ(entry.read(), english->texts().value(entry.key)) << entry.key;
    EXPECT_EQ(localizedLabel("GeneralOK"), "OK");
    EXPECT_EQ(localizedLabel("Beta"), "Beta");
}

// Substitution

struct SubstitutionCase {
    const char *name;
    QString text;
    QString single;  // with replacingPlaceholder(text, singleValue)
    QString named;   // with replacingPlaceholders(text, namedValues)
};

void PrintTo(const SubstitutionCase &substitutionCase, std::ostream *out) { *out << substitutionCase.name; }

const QString singleValue = QStringLiteral("V$1\\");
const QHash<QString, QString> namedValues{{"brand", "Orthova"}, {"link", "https://x.test/$0\\1"}, {"loop", "%{brand}"}};

class Substitution : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(Substitution, ReplacesPlaceholdersAndKeepsTheRest) {
    const SubstitutionCase &substitutionCase = GetParam();
    EXPECT_EQ(replacingPlaceholder(substitutionCase.text, singleValue), substitutionCase.single);
    EXPECT_EQ(replacingPlaceholders(substitutionCase.text, namedValues), substitutionCase.named);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Substitution,
    testing::Values(
        SubstitutionCase{"noPlaceholder", "100% sure {brand} $1 \\", "100% sure {brand} $1 \\",
                         "100% sure {brand} $1 \\"},
        SubstitutionCase{"empty", "", "", ""},
        SubstitutionCase{"lastAfterEmoji", "👋🏽🇩🇪 Hi %{brand}", "👋🏽🇩🇪 Hi V$1\\",
                         "👋🏽🇩🇪 Hi Orthova"},
        SubstitutionCase{"twoOnOneLine", "%{brand} and %{brand}", "V$1\\ and V$1\\", "Orthova and Orthova"},
        SubstitutionCase{"twoOnTwoLines", "%{a} or\n%{brand}.", "V$1\\ or\nV$1\\.", "%{a} or\nOrthova."},
        SubstitutionCase{"valueWithTemplateSyntax", "[x](%{link})", "[x](V$1\\)", "[x](https://x.test/$0\\1)"},
        SubstitutionCase{"unknownNameKept", "%{brand} in %{browser}", "V$1\\ in V$1\\", "Orthova in %{browser}"},
        SubstitutionCase{"valueNotSubstitutedAgain", "%{loop}/%{brand}", "V$1\\/V$1\\", "%{brand}/Orthova"},
        SubstitutionCase{"emptyOrUnclosed", "%{} and %{brand", "%{} and %{brand", "%{} and %{brand"},
        SubstitutionCase{"braceInsideName", "%{%{brand}", "V$1\\", "%{Orthova"}));

// Loading

// A source that counts its lookups; texts not in it read as their key.
class CountingSource : public TextSource {
public:
    explicit CountingSource(QHash<QString, QString> texts, std::chrono::milliseconds delay = {})
        : m_texts(std::move(texts)), m_delay(delay) {}

    QString localizedString(const QString &key) const override {
        ++lookups;
        std::this_thread::sleep_for(m_delay);
        return m_texts.value(key, key);
    }

    mutable std::atomic<int> lookups = 0;

private:
    QHash<QString, QString> m_texts;
    std::chrono::milliseconds m_delay;
};

TEST(LocalizedEntry, MissingKeyReadsAsItselfAndIsLookedUpOnce) {
    const auto source = std::make_shared<CountingSource>(QHash<QString, QString>{{"Other", "other"}});
    const ScopedService<TextSource> install(TextSource::slot(), source);
    LocalizedEntry entry("NoSuchKey");

    EXPECT_EQ(entry.text(), "NoSuchKey");
    EXPECT_EQ(entry.text(), "NoSuchKey");
    EXPECT_EQ(source->lookups, 1);
}

TEST(LocalizedEntry, ConcurrentFirstReadsLookUpOnce) {
    const auto source = std::make_shared<CountingSource>(QHash<QString, QString>{{"Key", "text"}}, 50ms);
    const ScopedService<TextSource> install(TextSource::slot(), source);
    LocalizedEntry entry("Key");

    QString first, second;
    std::thread reader([&] { first = entry.text(); });
    second = entry.text();
    reader.join();

    EXPECT_EQ(source->lookups, 1);
    EXPECT_EQ(first, "text");
    EXPECT_EQ(second, "text");
}

TEST(LocalizedEntry, KeepsTheFirstAnswer) {
    LocalizedEntry entry("Key");
    {
        const ScopedService<TextSource> install(
            TextSource::slot(), std::make_shared<CountingSource>(QHash<QString, QString>{{"Key", "first"}}));
        EXPECT_EQ(entry.text(), "first");
    }
    const auto later = std::make_shared<CountingSource>(QHash<QString, QString>{{"Key", "second"}});
    const ScopedService<TextSource> install(TextSource::slot(), later);
    EXPECT_EQ(entry.text(), "first");
    EXPECT_EQ(later->lookups, 0);
}

// Choosing and reading tables

class StringTableFiles : public testing::Test {
protected:
    void SetUp() override {
        write("en.json", R"({"Greeting": "Hello"})");
        write("de.json", R"({"Greeting": "Hallo"})");
        write("pt-BR.json", R"({"Greeting": "Olá"})");
    }

    void write(const QString &name, const QByteArray &contents) {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir folder;
    LogCapture log{{.category = QStringLiteral("StringTable")}};
};

TEST_F(StringTableFiles, FirstLanguageWithATableWins) {
    struct Case {
        QStringList languages;
        const char *language;
        const char *greeting;
    };
    for (const Case &choice :
         {Case{{"xx", "en"}, "en", "Hello"}, Case{{"de-AT", "en"}, "de", "Hallo"},
          Case{{"fr-FR", "pt_BR", "de"}, "pt-BR", "Olá"}, Case{{"pt-PT"}, "en", "Hello"}, Case{{}, "en", "Hello"}}) {
        const StringTable table = StringTable::forLanguages(choice.languages, folder.path());
        EXPECT_EQ(table.language(), choice.language) << choice.languages.join(",").toStdString();
        EXPECT_EQ(table.localizedString("Greeting"), choice.greeting);
        EXPECT_EQ(table.localizedString("Missing"), "Missing");
    }
    EXPECT_TRUE(log.records().isEmpty());
}

TEST_F(StringTableFiles, ShippedEnglishIsChosenForAnUnknownLanguage) {
    const StringTable table = StringTable::forLanguages({"xx", "en"});
    EXPECT_EQ(table.language(), "en");
    EXPECT_EQ(table.localizedString("GeneralOK"), "OK");
}

TEST_F(StringTableFiles, UnreadableTableLogsOnceAndFallsBackToEnglish) {
    for (const QByteArray &broken :
         {QByteArray("{\"Greeting\": "), QByteArray("[\"Hallo\"]"), QByteArray(R"({"Greeting": 1})")}) {
        write("de.json", broken);
        const auto before = log.records().size();
        const StringTable table = StringTable::forLanguages({"de"}, folder.path());
        EXPECT_EQ(table.language(), "en") << broken.toStdString();
        EXPECT_EQ(table.localizedString("Greeting"), "Hello");
        ASSERT_EQ(log.records().size(), before + 1) << broken.toStdString();
        EXPECT_EQ(log.records().last().level, LogLevel::Error);
        EXPECT_THAT(log.records().last().message.toStdString(), testing::HasSubstr("de.json"));
    }
}

TEST_F(StringTableFiles, UnreadableEnglishLeavesEveryKeyReadingAsItself) {
    write("en.json", "not json");
    const StringTable table = StringTable::forLanguages({"en"}, folder.path());
    EXPECT_EQ(table.localizedString("Greeting"), "Greeting");
    EXPECT_EQ(log.records().size(), 1);
}

}  // namespace
