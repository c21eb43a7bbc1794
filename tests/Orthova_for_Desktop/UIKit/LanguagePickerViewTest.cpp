#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"
#include "support/LogCapture.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;

namespace {

using Variants = std::map<QString, SupportedLanguageVariant>;
const Variants storedPickerVariants{{"de", SupportedLanguageVariant::de_ch},
                                    {"pt", SupportedLanguageVariant::pt_br},
                                    {"ca", SupportedLanguageVariant::ca_es},
                                    {"en", SupportedLanguageVariant::en_us}};

QList<PreferredUserLanguage> pickerLanguages(const QStringList &codes) {
    QList<PreferredUserLanguage> languages;
    for (const QString &code : codes)
        languages.append(*PreferredUserLanguage::fromRawValue(code));
    return languages;
}

QStringList variantCodes(const QList<SupportedLanguageVariant> &variants) {
    QStringList codes;
    for (const SupportedLanguageVariant variant : variants)
        codes.append(variant.rawValue());
    return codes;
}

TEST(LanguagePicker, PreferredVariantsFollowStoredChoicesAndSkipUnknownCodes) {
    EXPECT_EQ(variantCodes(LanguagePickerView::preferredVariants(pickerLanguages({"de", "pt"}), storedPickerVariants)),
              variantCodes({SupportedLanguageVariant::de_ch, SupportedLanguageVariant::pt_br}));

    for (const QString code : {"ja", "pl", "ru", "sk", "uk"}) {
        const LogCapture log({.category = QStringLiteral("SupportedLanguageVariant")});
        EXPECT_TRUE(LanguagePickerView::preferredVariants(pickerLanguages({code}), storedPickerVariants).isEmpty())
            << code.toStdString();
        ASSERT_EQ(log.lines().size(), 1) << code.toStdString();
        EXPECT_TRUE(log.lines().first().startsWith("init(variantCode:) > language code is not supported or invalid"))
            << log.lines().first().toStdString();
    }

    const QStringList ownVariants{"ar", "eo", "es", "fa", "fr", "it", "nl", "no", "sv"};
    const QList<SupportedLanguageVariant> found =
        LanguagePickerView::preferredVariants(pickerLanguages(ownVariants), storedPickerVariants);
    ASSERT_EQ(found.size(), ownVariants.size());
    for (qsizetype index = 0; index < found.size(); ++index)
        EXPECT_EQ(found[index].languageCode(), ownVariants[index]);
}

class LanguagePickerMenu : public TemporarySettings<> {
protected:
    LanguagePickerMenu() : TemporarySettings(QStringLiteral("test.picker")) {}
    void SetUp() override {
        TemporarySettings::SetUp();
        installedStore.emplace(AppGroupDefaults::slot(), store);
    }

    std::optional<ScopedService<AppGroupDefaults>> installedStore;
    Published<SupportedLanguageVariant> language{SupportedLanguageVariant::fr};
    Published<bool> forced{false};
};

TEST_F(LanguagePickerMenu, HoldsPreferredEntriesThenNineGroups) {
    store->setPreferredLanguages(pickerLanguages({"de", "fr"}));
    auto view = std::make_unique<LanguagePickerView>(Binding<SupportedLanguageVariant>::to(language),
                                                     Binding<bool>::to(forced), true);
    view->rebuildMenu();
    const QList<QAction *> entries = view->menu()->actions();
    ASSERT_EQ(entries.size(), 2 + 41 + 9);
    EXPECT_EQ(entries[0]->text(), SupportedLanguageVariant(SupportedLanguageVariant::de_de).localizedName());
    EXPECT_EQ(entries[1]->text(), SupportedLanguageVariant(SupportedLanguageVariant::fr).localizedName());
    EXPECT_TRUE(entries[2]->isSeparator());
    int separators = 0;
    int checked = 0;
    for (QAction *entry : entries) {
        separators += entry->isSeparator();
        checked += entry->isChecked();
    }
    EXPECT_EQ(separators, 9);
    EXPECT_EQ(checked, 2);  // French, in the first section and in its group

    store->setPreferredLanguages({});
    view->rebuildMenu();
    ASSERT_EQ(view->menu()->actions().size(), 41 + 9);
    EXPECT_TRUE(view->menu()->actions().first()->isSeparator());
}

TEST_F(LanguagePickerMenu, ChoosingTheCheckedEntryKeepsItAndForcesIt) {
    auto view = std::make_unique<LanguagePickerView>(Binding<SupportedLanguageVariant>::to(language),
                                                     Binding<bool>::to(forced), false);
    view->rebuildMenu();
    const QString french = SupportedLanguageVariant(SupportedLanguageVariant::fr).localizedName();
    QAction *checked = nullptr;
    for (QAction *entry : view->menu()->actions())
        if (entry->text() == french)
            checked = entry;
    ASSERT_NE(checked, nullptr);
    ASSERT_TRUE(checked->isChecked());
    checked->trigger();
    EXPECT_EQ(language.value(), SupportedLanguageVariant::fr);
    EXPECT_TRUE(forced.value());

    view->select(SupportedLanguageVariant::de_at);
    EXPECT_EQ(language.value(), SupportedLanguageVariant::de_at);
}

TEST_F(LanguagePickerMenu, LabelShowsNameAndNoteOnlyWhenAsked) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? "-dark" : "-light";
        for (const bool showLabels : {false, true}) {
            for (const bool isForced : {false, true}) {
                forced.set(isForced);
                LanguagePickerView view(Binding<SupportedLanguageVariant>::to(language), Binding<bool>::to(forced),
                                        showLabels);
                if (!showLabels) {
                    EXPECT_EQ(view.sizeHint().width(), LanguagePickerView::flagSide);
                }
                view.resize(std::max(view.sizeHint().width(), showLabels ? 260 : 20), view.sizeHint().height());
                saveRender(view, QStringLiteral("language-picker/labels-%1-%2%3.png")
                                     .arg(showLabels ? "on" : "off", isForced ? "forced" : "auto", suffix));
            }
        }
    }
    // The note widens the label, and goes when the language is forced.
    forced.set(false);
    LanguagePickerView view(Binding<SupportedLanguageVariant>::to(language), Binding<bool>::to(forced), true);
    const int withNote = view.sizeHint().width();
    forced.set(true);
    EXPECT_LT(view.sizeHint().width(), withNote);
}

}  // namespace
