#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "support/AppInfoLists.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"
#include "support/TemporarySettings.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

#include <functional>
#include <ostream>

using namespace Platform;
using namespace Orthova;

using testing::ElementsAre;
using testing::IsEmpty;

// Printers live beside their types, where the test framework looks for them.
namespace Orthova {
void PrintTo(const ParaphrasingMode &mode, std::ostream *out) { *out << mode.id.toStdString(); }
void PrintTo(PreferredUserLanguage language, std::ostream *out) { *out << language.rawValue().toStdString(); }
void PrintTo(SupportedLanguageVariant variant, std::ostream *out) { *out << variant.rawValue().toStdString(); }
}  // namespace Orthova

namespace {

QStringList defaultEnabledIDs() {
    QStringList ids;
    for (const AppInfo &app : AppInfo::defaultEnabled())
        ids.append(app.bundleID);
    return ids;
}

using VariantMap = std::map<QString, SupportedLanguageVariant>;
const VariantMap defaultVariants{{"de", SupportedLanguageVariant::de_de},
                                 {"pt", SupportedLanguageVariant::pt_br},
                                 {"ca", SupportedLanguageVariant::ca_es},
                                 {"en", SupportedLanguageVariant::en_us}};

// What a case sees: the store over a fresh suite, its change notices and its error lines.
struct Context {
    AppGroupDefaults &store;
    UserDefaults &suite;
    QSignalSpy &changes;
    LogCapture &errors;

    QStringList changedKeys() const {
        QStringList keys;
        for (const QList<QVariant> &change : changes)
            keys.append(change.first().toString());
        return keys;
    }
};

struct StoredListCase {
    const char *name;
    std::function<void(Context &)> run;
};

void PrintTo(const StoredListCase &edgeCase, std::ostream *out) { *out << edgeCase.name; }

class StoredLists : public TemporarySettings<testing::TestWithParam<StoredListCase>> {
protected:
    StoredLists() : TemporarySettings(QStringLiteral("test.lists")) {}

    // Error lines of the settings store.
    LogCapture errors{{.category = QStringLiteral("Settings"), .lowest = LogLevel::Error}};
};

TEST_P(StoredLists, Case) {
    UserDefaults &suite = store->defaults();
    QSignalSpy changes(&suite, &UserDefaults::valueChanged);
    Context context{*store, suite, changes, errors};
    GetParam().run(context);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StoredLists,
    testing::Values(
        StoredListCase{"FreshSuite",
                       [](Context &c) {
                           EXPECT_EQ(c.store.languageVariants(), defaultVariants);
                           EXPECT_THAT(c.store.preferredLanguages(), IsEmpty());
                           EXPECT_THAT(c.store.blockedAppList(), IsEmpty());
                           EXPECT_EQ(c.store.lastUsedParaphrasingModes(), std::nullopt);
                           EXPECT_THAT(c.changedKeys(), IsEmpty())
                               << "readers other than the enabled list write nothing";
                           EXPECT_EQ(c.store.enabledAppList(), AppInfo::defaultEnabled());
                           EXPECT_EQ(c.store.enabledApps(), defaultEnabledIDs());
                           EXPECT_EQ(c.changedKeys(), QStringList{"enabledApps"});
                           EXPECT_EQ(c.store.enabledAppList(), AppInfo::defaultEnabled());
                           EXPECT_EQ(c.changes.size(), 1) << "the default is written once";
                       }},
        StoredListCase{"DamagedEnabledListIsReplacedByTheDefault",
                       [](Context &c) {
                           c.suite.setObject("enabledApps", QVariantList{"com.apple.mail", 3});
                           c.changes.clear();
                           EXPECT_EQ(c.store.enabledAppList(), AppInfo::defaultEnabled());
                           EXPECT_EQ(c.store.enabledApps(), defaultEnabledIDs());
                           EXPECT_EQ(c.changedKeys(), QStringList{"enabledApps"});
                       }},
        StoredListCase{"DamagedBlockedListReadsEmptyAndStays",
                       [](Context &c) {
                           c.suite.setObject("blockedApps", QVariantList{"com.apple.mail", true});
                           c.changes.clear();
                           EXPECT_THAT(c.store.blockedAppList(), IsEmpty());
                           EXPECT_THAT(c.changedKeys(), IsEmpty());
                       }},
        StoredListCase{"AppListsKeepTheirOrderAndLoseDuplicates",
                       [](Context &c) {
                           const AppInfo word{"com.microsoft.Word"}, mail{"com.apple.mail"};
                           c.store.setBlockedAppList(QList<AppInfo>{word, mail, word});
                           EXPECT_EQ(c.store.blockedAppList(), (QList<AppInfo>{word, mail}));
                           c.store.setEnabledAppList(QList<AppInfo>{});
                           EXPECT_THAT(c.store.enabledAppList(), IsEmpty()) << "an empty list is not absent";
                           c.store.setBlockedAppList(std::nullopt);
                           c.store.setEnabledAppList(std::nullopt);
                           EXPECT_FALSE(c.suite.contains("blockedApps"));
                           EXPECT_FALSE(c.suite.contains("enabledApps"));
                       }},
        StoredListCase{
            "FirstVariantOfALanguageWins",
            [](Context &c) {
                c.store.setPreferredLanguageVariants({"en-GB", "en-US"});
                EXPECT_EQ(c.suite.stringForKey("languageVariantEnglish"), "en-GB");
                EXPECT_EQ(c.changedKeys(), QStringList({"languageVariantEnglish", "languageVariantEnglish"}));
            }},
        StoredListCase{"UnknownVariantCodeIsLoggedAndSkipped",
                       [](Context &c) {
                           c.store.setPreferredLanguageVariants({"xx-YY", "de-AT"});
                           EXPECT_EQ(c.suite.stringForKey("languageVariantGerman"), "de-AT");
                           EXPECT_EQ(c.errors.lines(),
                                     QStringList{"setPreferredLanguageVariants(variantCodes:) > Skipping unsupported "
                                                 "variant code: xx-YY"});
                       }},
        StoredListCase{"VariantOfAnotherLanguageChangesNothing",
                       [](Context &c) {
                           c.store.setPreferredLanguageVariants({"fr"});
                           EXPECT_THAT(c.changedKeys(), IsEmpty());
                           EXPECT_THAT(c.errors.lines(), IsEmpty());
                       }},
        StoredListCase{"VariantsAreStoredByTheirCanonicalCodeUnderTheirLanguage",
                       [](Context &c) {
                           c.suite.setObject("languageVariantEnglish", "en-ZA");
                           c.store.setPreferredLanguageVariants({"de_ch", "pt-pt", "CA-es-VALENCIA", "fr", "de-AT"});
                           EXPECT_EQ(c.suite.stringForKey("languageVariantGerman"), "de-CH");
                           EXPECT_EQ(c.suite.stringForKey("languageVariantPortuguese"), "pt-PT");
                           EXPECT_EQ(c.suite.stringForKey("languageVariantCatalan"), "ca-ES-valencia");
                           EXPECT_EQ(c.suite.stringForKey("languageVariantEnglish"), "en-ZA") << "left as it was";
                           EXPECT_EQ(c.store.languageVariants(),
                                     (VariantMap{{"de", SupportedLanguageVariant::de_ch},
                                                 {"pt", SupportedLanguageVariant::pt_pt},
                                                 {"ca", SupportedLanguageVariant::ca_es_valencia},
                                                 {"en", SupportedLanguageVariant::en_za}}));
                       }},
        StoredListCase{"StoredVariantsAreReadWhateverTheirLanguage",
                       [](Context &c) {
                           c.suite.setObject("languageVariantGerman", "en_gb");
                           c.suite.setObject("languageVariantPortuguese", "pt");
                           c.suite.setObject("languageVariantCatalan", 7);
                           const VariantMap variants = c.store.languageVariants();
                           EXPECT_EQ(variants.at("de"), SupportedLanguageVariant::en_gb);
                           EXPECT_EQ(variants.at("pt"), SupportedLanguageVariant::pt_br);
                           EXPECT_EQ(variants.at("ca"), SupportedLanguageVariant::ca_es);
                           EXPECT_EQ(variants.at("en"), SupportedLanguageVariant::en_us);
                       }},
        StoredListCase{"PreferredLanguagesRoundTrip",
                       [](Context &c) {
                           c.store.setPreferredLanguages({PreferredUserLanguage::de, PreferredUserLanguage::fr});
                           EXPECT_EQ(c.suite.stringForKey("preferredLanguages"), "de&Deutsch,fr&Français");
                           EXPECT_THAT(c.store.preferredLanguages(),
                                       ElementsAre(PreferredUserLanguage::de, PreferredUserLanguage::fr));
                       }},
        StoredListCase{"PreferredLanguagesReadOnlyKnownCodes",
                       [](Context &c) {
                           c.suite.setObject("preferredLanguages", "nl&Nederlands,,xx&Nowhere,&,fr,de&Falsch");
                           EXPECT_THAT(c.store.preferredLanguages(),
                                       ElementsAre(PreferredUserLanguage::nl, PreferredUserLanguage::fr,
                                                   PreferredUserLanguage::de));
                       }},
        StoredListCase{
            "ParaphrasingModesOutsideTheListAreDropped",
            [](Context &c) {
                c.suite.setObject("lastUsedParaphrasingModes", QVariantList{"formality", "paraphrase", "all"});
                EXPECT_EQ(c.store.lastUsedParaphrasingModes(), (QList<ParaphrasingMode>{{"formality"}, {"all"}}));
            }},
        StoredListCase{"EmptyParaphrasingModesAreAnEmptyList",
                       [](Context &c) {
                           c.store.setLastUsedParaphrasingModes(QList<ParaphrasingMode>{});
                           EXPECT_EQ(c.store.lastUsedParaphrasingModes(), QList<ParaphrasingMode>{});
                           c.suite.setObject("lastUsedParaphrasingModes", QVariantList{"all", 2});
                           EXPECT_EQ(c.store.lastUsedParaphrasingModes(), std::nullopt);
                           c.suite.setObject("lastUsedParaphrasingModes", "all");
                           EXPECT_EQ(c.store.lastUsedParaphrasingModes(), std::nullopt);
                       }},
        StoredListCase{"ParaphrasingModesAreStoredInOrder", [](Context &c) {
                           c.store.setLastUsedParaphrasingModes(
                               QList<ParaphrasingMode>{{"simplicity"}, {"general"}, {"simplicity"}});
                           EXPECT_EQ(c.suite.object("lastUsedParaphrasingModes"),
                                     QVariant(QVariantList{"simplicity", "general", "simplicity"}));
                           c.store.setLastUsedParaphrasingModes(std::nullopt);
                           EXPECT_FALSE(c.suite.contains("lastUsedParaphrasingModes"));
                       }}));

TEST(ParaphrasingMode, OnlyTheSelectableModesComeBackFromTheirIdentifiers) {
    EXPECT_EQ(ParaphrasingMode::allCases(),
              (QList<ParaphrasingMode>{{"all"}, {"general"}, {"formality"}, {"simplicity"}}));
    EXPECT_EQ(ParaphrasingMode::fromRawValue("formality"), ParaphrasingMode{"formality"});
    EXPECT_EQ(ParaphrasingMode::fromRawValue("paraphrase"), std::nullopt);
    EXPECT_EQ(ParaphrasingMode::fromRawValue("Formality"), std::nullopt);
    EXPECT_EQ(qHash(ParaphrasingMode{"general"}), qHash(QString("general")));
}

}  // namespace
