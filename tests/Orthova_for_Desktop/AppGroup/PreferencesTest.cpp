#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Json/Json.h"
#include "support/ChildProcess.h"
#include "support/QStringPrinting.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporarySettings.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <ostream>

using namespace Platform;
using namespace Orthova;

using testing::UnorderedElementsAre;

namespace {

using DateGetter = std::optional<QDateTime> (AppGroupDefaults::*)() const;
using DateSetter = void (AppGroupDefaults::*)(const std::optional<QDateTime> &);
struct DateProperty {
    QString key;
    DateGetter get;
    DateSetter set;
};
const DateProperty dateProperties[] = {
    {"safariExtensionHintLastShown", &AppGroupDefaults::safariExtensionHintLastShown,
     &AppGroupDefaults::setSafariExtensionHintLastShown},
    {"chromeExtensionHintLastShown", &AppGroupDefaults::chromeExtensionHintLastShown,
     &AppGroupDefaults::setChromeExtensionHintLastShown},
    {"firefoxExtensionHintLastShown", &AppGroupDefaults::firefoxExtensionHintLastShown,
     &AppGroupDefaults::setFirefoxExtensionHintLastShown},
    {"enablePagesHintLastShown", &AppGroupDefaults::enablePagesHintLastShown,
     &AppGroupDefaults::setEnablePagesHintLastShown},
    {"enableTelegramHintLastShown", &AppGroupDefaults::enableTelegramHintLastShown,
     &AppGroupDefaults::setEnableTelegramHintLastShown},
    {"enableWhatsAppHintLastShown", &AppGroupDefaults::enableWhatsAppHintLastShown,
     &AppGroupDefaults::setEnableWhatsAppHintLastShown},
    {"enableOutlookHintLastShown", &AppGroupDefaults::enableOutlookHintLastShown,
     &AppGroupDefaults::setEnableOutlookHintLastShown},
    {"enableScrivenerHintLastShown", &AppGroupDefaults::enableScrivenerHintLastShown,
     &AppGroupDefaults::setEnableScrivenerHintLastShown},
    {"terms_2024_11_19_AcceptedDate", &AppGroupDefaults::termsAcceptedDate, &AppGroupDefaults::setTermsAcceptedDate},
    {"firstUse", &AppGroupDefaults::firstUse, &AppGroupDefaults::setFirstUse},
    {"termsJuly2026LastDismissed", &AppGroupDefaults::termsJuly2026LastDismissed,
     &AppGroupDefaults::setTermsJuly2026LastDismissed},
    {"lastCheckedForAutoUpdateInstall", &AppGroupDefaults::lastCheckedForAutoUpdateInstall,
     &AppGroupDefaults::setLastCheckedForAutoUpdateInstall},
    {"lastShownUninstallFeedbackPrompt", &AppGroupDefaults::lastShownUninstallFeedbackPrompt,
     &AppGroupDefaults::setLastShownUninstallFeedbackPrompt},
};

using BoolGetter = bool (AppGroupDefaults::*)() const;
using BoolSetter = void (AppGroupDefaults::*)(bool);
struct BoolProperty {
    QString key;
    BoolGetter get;
    BoolSetter set;
    bool whenAbsent;
};
const BoolProperty boolProperties[] = {
    {"dontShowLaunchWindow", &AppGroupDefaults::dontShowLaunchWindow, &AppGroupDefaults::setDontShowLaunchWindow,
     false},
    {"betaChannelUpdatesEnabled", &AppGroupDefaults::betaChannelUpdatesEnabled,
     &AppGroupDefaults::setBetaChannelUpdatesEnabled, false},
    {"onboardingCompleted", &AppGroupDefaults::onboardingCompleted, &AppGroupDefaults::setOnboardingCompleted, false},
    {"openOnSystemLaunch", &AppGroupDefaults::openOnSystemLaunch, &AppGroupDefaults::setOpenOnSystemLaunch, true},
    {"showFloatingWidget", &AppGroupDefaults::showFloatingWidget, &AppGroupDefaults::setShowFloatingWidget, true},
    {"showPremiumRecommendations", &AppGroupDefaults::showPremiumRecommendations,
     &AppGroupDefaults::setShowPremiumRecommendations, true},
    {"showMenuBarExtrasIcon", &AppGroupDefaults::showMenuBarExtrasIcon, &AppGroupDefaults::setShowMenuBarExtrasIcon,
     true},
    {"forcePreferredLanguages", &AppGroupDefaults::forcePreferredLanguages,
     &AppGroupDefaults::setForcePreferredLanguages, false},
    {"useOxfordSpelling", &AppGroupDefaults::useOxfordSpelling, &AppGroupDefaults::setUseOxfordSpelling, false},
};

const QDateTime someDate = QDateTime::fromString("2025-03-04T05:06:07.089Z", Qt::ISODateWithMs);

// A store over a fresh suite in a temporary settings folder.
class PreferencesTest : public TemporarySettings<> {
protected:
    PreferencesTest() : TemporarySettings(QStringLiteral("test.preferences")) {}

    UserDefaults &suite() { return store->defaults(); }
};

struct EdgeCase {
    const char *name;
    std::function<void(AppGroupDefaults &)> arrange;
    std::function<void(const AppGroupDefaults &)> check;
};

void PrintTo(const EdgeCase &edgeCase, std::ostream *out) { *out << edgeCase.name; }

class PreferenceEdgeCases : public PreferencesTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(PreferenceEdgeCases, ReadAsExpected) {
    GetParam().arrange(*store);
    GetParam().check(*store);
}

INSTANTIATE_TEST_SUITE_P(
    Store, PreferenceEdgeCases,
    testing::Values(
        EdgeCase{"FreshSuiteReadsDefaults", [](AppGroupDefaults &) {},
                 [](const AppGroupDefaults &store) {
                     for (const BoolProperty &property : boolProperties)
                         EXPECT_EQ((store.*property.get)(), property.whenAbsent) << property.key.toStdString();
                     EXPECT_TRUE(store.hasAICursorEnabled());
                     EXPECT_EQ(store.serverType(), "cloud");
                     EXPECT_EQ(store.customServerURL(), "");
                     EXPECT_EQ(store.enabledApps(), std::nullopt);
                     EXPECT_EQ(store.blockedApps(), std::nullopt);
                     for (const DateProperty &property : dateProperties)
                         EXPECT_EQ((store.*property.get)(), std::nullopt) << property.key.toStdString();
                     EXPECT_FALSE(store.defaults().contains("openOnSystemLaunch")) << "defaults are not written";
                 }},
        EdgeCase{"StoredFalseOverridesDefaultTrue",
                 [](AppGroupDefaults &store) { store.defaults().setObject("showFloatingWidget", false); },
                 [](const AppGroupDefaults &store) { EXPECT_FALSE(store.showFloatingWidget()); }},
        EdgeCase{"AICursorOffText",
                 [](AppGroupDefaults &store) { store.defaults().setObject("hasParaphrasingTriggerEnabled", "off"); },
                 [](const AppGroupDefaults &store) { EXPECT_FALSE(store.hasAICursorEnabled()); }},
        EdgeCase{"AICursorOnText",
                 [](AppGroupDefaults &store) { store.defaults().setObject("hasParaphrasingTriggerEnabled", "on"); },
                 [](const AppGroupDefaults &store) { EXPECT_TRUE(store.hasAICursorEnabled()); }},
        EdgeCase{"AICursorAnyOtherText",
                 [](AppGroupDefaults &store) { store.defaults().setObject("hasParaphrasingTriggerEnabled", "OFF"); },
                 [](const AppGroupDefaults &store) { EXPECT_TRUE(store.hasAICursorEnabled()); }},
        EdgeCase{"HidingMenuBarIconShowsWidget",
                 [](AppGroupDefaults &store) {
                     store.setShowFloatingWidget(false);
                     store.setShowMenuBarExtrasIcon(false);
                 },
                 [](const AppGroupDefaults &store) {
                     EXPECT_FALSE(store.showMenuBarExtrasIcon());
                     EXPECT_TRUE(store.showFloatingWidget());
                 }},
        EdgeCase{"ShowingMenuBarIconLeavesWidget",
                 [](AppGroupDefaults &store) {
                     store.setShowFloatingWidget(false);
                     store.setShowMenuBarExtrasIcon(true);
                 },
                 [](const AppGroupDefaults &store) {
                     EXPECT_TRUE(store.showMenuBarExtrasIcon());
                     EXPECT_FALSE(store.showFloatingWidget());
                 }},
        EdgeCase{"ListDropsDuplicates",
                 [](AppGroupDefaults &store) {
                     store.setEnabledApps(QStringList{"com.apple.mail", "com.apple.Notes", "com.apple.mail"});
                 },
                 [](const AppGroupDefaults &store) {
                     EXPECT_THAT(*store.enabledApps(), UnorderedElementsAre("com.apple.mail", "com.apple.Notes"));
                     EXPECT_EQ(store.defaults().arrayForKey("enabledApps")->size(), 2);
                 }},
        EdgeCase{
            "ListWithANumberIsAbsent",
            [](AppGroupDefaults &store) {
                store.defaults().setObject("enabledApps", QVariantList{"com.apple.mail", qint64(3), "com.apple.Notes"});
                store.defaults().setObject("blockedApps", QVariantList{true});
            },
            [](const AppGroupDefaults &store) {
                EXPECT_EQ(store.enabledApps(), std::nullopt);
                EXPECT_EQ(store.blockedApps(), std::nullopt);
            }},
        EdgeCase{"EmptyListIsPresent", [](AppGroupDefaults &store) { store.setBlockedApps(QStringList()); },
                 [](const AppGroupDefaults &store) { EXPECT_EQ(store.blockedApps(), QStringList()); }},
        EdgeCase{"WritingNoListRemovesIt",
                 [](AppGroupDefaults &store) {
                     store.setBlockedApps(QStringList{"com.apple.mail"});
                     store.setBlockedApps(std::nullopt);
                 },
                 [](const AppGroupDefaults &store) { EXPECT_FALSE(store.defaults().contains("blockedApps")); }},
        EdgeCase{"DatePresent", [](AppGroupDefaults &store) { store.defaults().setObject("firstUse", someDate); },
                 [](const AppGroupDefaults &store) { EXPECT_EQ(store.firstUse(), someDate); }},
        EdgeCase{"DateOfAnotherKindIsAbsent",
                 [](AppGroupDefaults &store) {
                     store.defaults().setObject("firstUse", "2025-03-04T05:06:07Z");
                     store.defaults().setObject("termsJuly2026LastDismissed", qint64(1741064767));
                 },
                 [](const AppGroupDefaults &store) {
                     EXPECT_EQ(store.firstUse(), std::nullopt);
                     EXPECT_EQ(store.termsJuly2026LastDismissed(), std::nullopt);
                 }}));

TEST_F(PreferencesTest, BooleansLiveUnderTheirKeys) {
    for (const BoolProperty &property : boolProperties) {
        SCOPED_TRACE(property.key.toStdString());
        (store.get()->*property.set)(!property.whenAbsent);
        EXPECT_EQ(suite().object(property.key), QVariant(!property.whenAbsent));
        EXPECT_EQ((store.get()->*property.get)(), !property.whenAbsent);
        (store.get()->*property.set)(property.whenAbsent);
        EXPECT_EQ((store.get()->*property.get)(), property.whenAbsent);
    }
}

TEST_F(PreferencesTest, TextsAndListsLiveUnderTheirKeys) {
    store->setHasAICursorEnabled(false);
    EXPECT_EQ(suite().object("hasParaphrasingTriggerEnabled"), QVariant("off"));
    store->setHasAICursorEnabled(true);
    EXPECT_EQ(suite().object("hasParaphrasingTriggerEnabled"), QVariant("on"));

    store->setCustomServerURL("https://checker.example.org/v2/");
    EXPECT_EQ(suite().object("customServerUrl"), QVariant("https://checker.example.org/v2/"));
    EXPECT_EQ(store->customServerURL(), "https://checker.example.org/v2/");
    store->setServerType("other");
    EXPECT_EQ(suite().object("serverType"), QVariant("other"));
    EXPECT_EQ(store->serverType(), "other");

    store->setEnabledApps(QStringList{"com.apple.mail"});
    store->setBlockedApps(QStringList{"com.apple.Notes"});
    EXPECT_EQ(suite().arrayForKey("enabledApps"), QVariantList{"com.apple.mail"});
    EXPECT_EQ(suite().arrayForKey("blockedApps"), QVariantList{"com.apple.Notes"});
}

TEST_F(PreferencesTest, DatesLiveUnderTheirKeys) {
    for (const DateProperty &property : dateProperties) {
        SCOPED_TRACE(property.key.toStdString());
        (store.get()->*property.set)(someDate);
        EXPECT_EQ(suite().dateForKey(property.key), someDate);
        EXPECT_EQ((store.get()->*property.get)(), someDate);
        (store.get()->*property.set)(std::nullopt);
        EXPECT_FALSE(suite().contains(property.key));
    }
}

TEST_F(PreferencesTest, ObserversHearEveryWriteThroughAProperty) {
    QStringList changed;
    QObject::connect(&suite(), &UserDefaults::valueChanged, [&](const QString &key) { changed.append(key); });

    store->setShowMenuBarExtrasIcon(false);
    store->setShowMenuBarExtrasIcon(true);
    store->setEnabledApps(QStringList{"com.apple.mail"});
    store->setFirstUse(std::nullopt);

    EXPECT_EQ(changed,
              (QStringList{PreferenceKey::showFloatingWidget, PreferenceKey::showMenuBarExtrasIcon,
                           PreferenceKey::showMenuBarExtrasIcon, PreferenceKey::enabledApps, PreferenceKey::firstUse}));
}

TEST(PreferencesApiBaseURL, ComesFromConfigurationOrFallsBackToTheLocalBackend) {
    const QString local = "http://localhost:8081/v2/";
    const struct {
        std::optional<QString> configured;
        QString expected;
    } cases[] = {
        {std::nullopt, local},
        {"https://api.example.org/v2/", "https://api.example.org/v2/"},
        {"not an address", local},
        {"/v2/relative", local},
        {"ftp://files.example.org/", local},
        {"", local},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.configured.value_or("(none)").toStdString());
        nlohmann::json file = nlohmann::json::object();
        if (row.configured)
            file["api_base_url"] = row.configured->toStdString();
        EXPECT_EQ(AppGroupDefaults::apiBaseURL(Configuration::fromSources(file, QProcessEnvironment())),
                  QUrl(row.expected));
    }
}

// The shared store, tried in a child process so each run starts before its one-time creation.
const bool sharedSuiteNameMode = TestSupport::registerChildMode("sharedSuiteName", [](const QStringList &arguments) {
    return AppGroupDefaults::shared()->defaults().suiteName() == arguments.value(0) ? 0 : 3;
});

TEST_F(PreferencesTest, SharedStoreOpensTheApplicationGroupSuite) {
    {
        ScopedEnvironmentVariable team("ORTHOVA_TEAM_ID", "TEAM42");
        EXPECT_EQ(TestSupport::runChild("sharedSuiteName", {"TEAM42.com.orthova.desktop.group"}), 0);
    }
    if (!qEnvironmentVariableIsSet("ORTHOVA_TEAM_ID")) {
        EXPECT_EQ(TestSupport::runChild("sharedSuiteName", {"ORTHOVA.com.orthova.desktop.group"}), 0);
    }
}

TEST_F(PreferencesTest, ProgramStopsWhenTheSharedSuiteCannotBeOpened) {
    const QString notAFolder = settingsFolder.filePath("plain-file");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", notAFolder.toUtf8());
    EXPECT_EQ(TestSupport::runChild("sharedSuiteName", {"any"}), EXIT_FAILURE);
}

}  // namespace
