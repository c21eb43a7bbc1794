// The languages page over the engine's real text-field registry on the JSActor.
#include "OVCore/OVCoreTestSupport.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Orthova_for_Desktop/Settings/LanguageMultiPickerView.h"
#include "Orthova_for_Desktop/Settings/LanguagesSettingsView.h"
#include "SettingsPagesFixture.h"
#include "support/WaitFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>

using namespace Orthova;
using Language = PreferredUserLanguage;
using Variant = SupportedLanguageVariant;

namespace {

class SettingsPagesLanguages : public SettingsPagesFixture {
protected:
    void SetUp() override {
        SettingsPagesFixture::SetUp();
        onActor([this] {
            environment = std::make_shared<OVCore::OVCoreEnvironment>(std::make_shared<NoNetworkHTTPClient>(), false,
                                                                      OVCore::OVCoreEnvironment::bundleFolder());
            registry = std::make_shared<EngineTextFieldRegistry>(environment);
        });
        installRegistry.emplace(OVCoreTextFields::slot(), registry);
    }
    void TearDown() override {
        installRegistry.reset();
        onActor([this] {
            registry.reset();
            environment.reset();
        });
    }
    void makeField(const QString &id) {
        ASSERT_TRUE(onActor([&]() -> QCoro::Task<std::shared_ptr<OVCore::TextField>> {
            co_return co_await registry->textField(testConfig(id));
        }));
    }
    QString evaluate(const QString &script) {
        return onActor([&] { return environment->context().evaluateScript(script).toString(); });
    }
    // Waits until the engine's field shows expected for script.
    bool engineShows(const QString &script, const QString &expected) {
        return TestSupport::waitFor([&] { return evaluate(script) == expected; });
    }
    static QStringList codes(const QList<Language> &languages) {
        QStringList result;
        for (const Language &language : languages)
            result.append(language.rawValue());
        return result;
    }

    std::shared_ptr<OVCore::OVCoreEnvironment> environment;
    std::shared_ptr<EngineTextFieldRegistry> registry;
    std::optional<Platform::ScopedService<OVCoreTextFields>> installRegistry;
};

TEST_F(SettingsPagesLanguages, PreferredLanguagesToggleAndReachEveryField) {
    makeField("a");
    makeField("b");
    LanguagesSettingsView page;
    struct Step {
        Language::Case picked;
        QStringList expected;
    };
    // Picking a chosen language removes it; picking it again appends it at the end.
    const Step steps[] = {
        {Language::de, {"de"}}, {Language::en, {"de", "en"}}, {Language::de, {"en"}}, {Language::de, {"en", "de"}}};
    EXPECT_CALL(*tracker, updateUserProperties()).Times(3);
    for (const Step &step : steps) {
        page.togglePreferredLanguage(step.picked);
        EXPECT_EQ(codes(page.preferredLanguages()), step.expected);
        EXPECT_EQ(codes(store->preferredLanguages()), step.expected);
        EXPECT_EQ(codes(page.picker()->selection()), step.expected);
    }
    EXPECT_TRUE(engineShows("JSON.stringify(textField_a.config.preferredLanguages)", R"(["en","de"])"));
    EXPECT_EQ(evaluate("JSON.stringify(textField_b.config.preferredLanguages)"), R"(["en","de"])");
}

TEST_F(SettingsPagesLanguages, RemovingTheLastLanguageSendsAnEmptyList) {
    store->setPreferredLanguages({Language::en});
    makeField("a");
    onActor([&] { registry->textFields().items().front()->setPreferredLanguages({"en"}); });
    LanguagesSettingsView page;
    ASSERT_EQ(codes(page.preferredLanguages()), QStringList{"en"});

    page.togglePreferredLanguage(Language::en);

    EXPECT_TRUE(store->preferredLanguages().isEmpty());
    EXPECT_TRUE(engineShows("JSON.stringify(textField_a.config.preferredLanguages)", "[]"));
}

TEST_F(SettingsPagesLanguages, ForcingReachesTheFieldsAndRefreshesProperties) {
    makeField("a");
    LanguagesSettingsView page;
    EXPECT_CALL(*tracker, updateUserProperties()).Times(1);
    page.setForcePreferredLanguage(true);
    EXPECT_TRUE(store->forcePreferredLanguages());
    EXPECT_TRUE(engineShows("String(textField_a.config.forcePreferredLanguages)", "true"));
}

TEST_F(SettingsPagesLanguages, OxfordSpellingDropsTheFieldsAlsoWhenThereAreNone) {
    LanguagesSettingsView page;
    page.setUseOxfordSpelling(true);
    EXPECT_TRUE(store->useOxfordSpelling());
    QCoreApplication::processEvents();
    EXPECT_EQ(onActor([&] { return registry->textFields().items().size(); }), 0);

    makeField("a");
    page.setUseOxfordSpelling(false);
    EXPECT_TRUE(
        TestSupport::waitFor([&] { return onActor([&] { return registry->textFields().items().isEmpty(); }); }));
    EXPECT_EQ(evaluate("typeof textField_a"), "undefined");
}

TEST_F(SettingsPagesLanguages, StoredVariantsParseOrFallBackWithoutAWrite) {
    store->defaults().setObject(PreferenceKey::languageVariantEnglish, QStringLiteral("en_gb"));
    store->defaults().setObject(PreferenceKey::languageVariantGerman, QStringLiteral("xx-YY"));
    LanguagesSettingsView page;
    EXPECT_EQ(page.variant("en"), Variant(Variant::en_gb));
    EXPECT_FALSE(page.oxfordToggle()->isHidden()) << "British English offers Oxford spelling";
    EXPECT_EQ(page.variant("de"), Variant(Variant::de_de));
    EXPECT_EQ(page.variant("pt"), Variant(Variant::pt_br));
    EXPECT_EQ(store->defaults().stringForKey(PreferenceKey::languageVariantGerman), "xx-YY") << "nothing written";
    EXPECT_EQ(page.motherTongue(), "en");

    EXPECT_CALL(*tracker, updateUserProperties()).Times(2);
    page.setLanguageVariant(Variant::en_us);
    EXPECT_TRUE(page.oxfordToggle()->isHidden());
    EXPECT_EQ(store->defaults().stringForKey(PreferenceKey::languageVariantEnglish), "en-US");
    page.setMotherTongue("none");
    EXPECT_EQ(store->motherTongue(), "none");
}

}  // namespace
