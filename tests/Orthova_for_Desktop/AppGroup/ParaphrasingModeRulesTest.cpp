#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingProposal.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Orthova;
using Language = OVCore::ParaphrasingLanguage;

TEST(ParaphrasingModeRules, OnlyTheFourSelectableModesComeBackFromARawValue) {
    EXPECT_EQ(ParaphrasingMode::fromRawValue("paraphrase"), std::nullopt);
    const std::optional<ParaphrasingMode> formality = ParaphrasingMode::fromRawValue("formality");
    ASSERT_TRUE(formality);
    EXPECT_EQ(formality->supportedLanguages, ParaphrasingMode::formality().supportedLanguages);
    EXPECT_TRUE(formality->supportedLanguages.requiresPremium(Language::de));
    EXPECT_FALSE(formality->supportedLanguages.accepts(Language::it));
}

TEST(ParaphrasingModeRules, ModesCompareAndHashByIdOnly) {
    const ParaphrasingMode formalForAll{"formality", ParaphrasingMode::SupportedLanguages::all()};
    EXPECT_EQ(formalForAll, ParaphrasingMode::formality());
    EXPECT_EQ(qHash(formalForAll), qHash(ParaphrasingMode::formality()));
    EXPECT_EQ(formalForAll.title(), ParaphrasingMode::formality().title());
    EXPECT_EQ(formalForAll.icon(), ParaphrasingMode::formality().icon());
    EXPECT_EQ(formalForAll.strength(), 9);
}

TEST(ParaphrasingModeRules, TheIdDecidesTitleIconWeightsAndApiValue) {
    struct Row {
        ParaphrasingMode mode;
        QString title;
        ImageResource icon;
        int sortOrder;
        int strength;
        const char *apiValue;
    };
    const Row rows[] = {
        {ParaphrasingMode::all(), LocalizedText::ErrorCardRephrasingLabelAll(), Images::iconParaphrase(), 0, -1,
         "UNDEFINED"},
        {ParaphrasingMode::general(), LocalizedText::ErrorCardRephrasingLabelGeneral(), Images::pphrModeStandard(), 10,
         2, "STANDARD"},
        {ParaphrasingMode::paraphrase(), LocalizedText::ErrorCardRephrasingLabelFluent(), Images::pphrModeFluency(), 20,
         0, "FLUENCY"},
        {ParaphrasingMode::natural(), LocalizedText::ErrorCardRephrasingLabelNatural(), Images::pphrModeHumanizer(), 21,
         12, "NATURAL"},
        {ParaphrasingMode::formality(), LocalizedText::ErrorCardRephrasingLabelFormal(), Images::pphrModeFormal(), 30,
         9, "FORMAL"},
        {ParaphrasingMode::shortened(), LocalizedText::ErrorCardRephrasingLabelShort(), Images::pphrModeShorten(), 40,
         7, "SHORTEN"},
        {ParaphrasingMode::simplicity(), LocalizedText::ErrorCardRephrasingLabelSimple(), Images::pphrModeSimple(), 50,
         10, "SIMPLE"},
        {ParaphrasingMode::creative(), LocalizedText::ErrorCardRephrasingLabelCreative(), Images::pphrModeCreative(),
         60, 6, "CREATIVE"},
        {ParaphrasingMode::expanded(), LocalizedText::ErrorCardRephrasingLabelExpanded(), Images::pphrModeExpand(), 70,
         8, "EXPANDED"},
        {ParaphrasingMode::academic(), LocalizedText::ErrorCardRephrasingLabelAcademic(), Images::pphrModeAcademic(),
         80, 99, "ACADEMIC"},
        {ParaphrasingMode{"poetic", ParaphrasingMode::formality().supportedLanguages}, QString(),
         Images::iconParaphrase(), 99999, 2, "STANDARD"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode.id.toStdString());
        EXPECT_EQ(row.mode.title(), row.title);
        EXPECT_EQ(row.mode.icon(), row.icon);
        EXPECT_EQ(row.mode.sortOrder(), row.sortOrder);
        EXPECT_EQ(row.mode.strength(), row.strength);
        EXPECT_EQ(row.mode.apiValue(), QLatin1StringView(row.apiValue));
    }

    QList<ParaphrasingMode> modes;
    for (const Row &row : rows)
        modes.append(row.mode);
    modes.removeLast();
    std::reverse(modes.begin(), modes.end());
    std::sort(modes.begin(), modes.end(), [](const auto &a, const auto &b) { return a.sortOrder() < b.sortOrder(); });
    QStringList ids;
    for (const ParaphrasingMode &mode : modes)
        ids << mode.id;
    EXPECT_EQ(ids, (QStringList{"all", "general", "paraphrase", "natural", "formality", "shortened", "simplicity",
                                "creative", "expanded", "academic"}));
}

TEST(ParaphrasingModeRules, EveryVariantMapsToItsLanguageByCaseName) {
    using V = SupportedLanguageVariant;
    struct Row {
        V::Case variant;
        std::optional<Language::Case> language;
    };
    const std::optional<Language::Case> none;
    const Row rows[] = {
        {V::ar, Language::ar},    {V::ast_es, none},
        {V::be_by, none},         {V::br_fr, none},
        {V::ca_es, Language::ca}, {V::ca_es_valencia, Language::ca},
        {V::da_dk, Language::da}, {V::de_de, Language::de},
        {V::de_at, Language::de}, {V::de_ch, Language::de},
        {V::el_gr, none},         {V::en_us, Language::en},
        {V::en_au, Language::en}, {V::en_ca, Language::en},
        {V::en_gb, Language::en}, {V::en_nz, Language::en},
        {V::en_za, Language::en}, {V::eo, none},
        {V::es, Language::es},    {V::fa, none},
        {V::fr, Language::fr},    {V::ga_ie, none},
        {V::gl_es, Language::gl}, {V::it, Language::it},
        {V::ja_jp, none},         {V::km_kh, none},
        {V::nl, Language::nl},    {V::no, none},
        {V::pl_pl, Language::pl}, {V::pt_br, Language::pt},
        {V::pt_pt, Language::pt}, {V::pt_ao, Language::pt},
        {V::ro_ro, none},         {V::ru_ru, Language::ru},
        {V::sk_sk, none},         {V::sl_si, none},
        {V::sv, Language::sv},    {V::ta_in, none},
        {V::tl_ph, none},         {V::uk_ua, Language::uk},
        {V::zh_cn, Language::zh},
    };
    ASSERT_EQ(std::size(rows), V::caseCount);
    for (const Row &row : rows) {
        SCOPED_TRACE(V(row.variant).rawValue().toStdString());
        const std::optional<Language> mapped = paraphrasingLanguage(row.variant);
        EXPECT_EQ(mapped ? std::optional(mapped->value()) : std::nullopt, row.language);
    }
}

TEST(ParaphrasingModeRules, TheOrderPrefersUsedModesThenSortOrder) {
    const ParaphrasingMode all = ParaphrasingMode::all(), general = ParaphrasingMode::general(),
                           formality = ParaphrasingMode::formality(), simplicity = ParaphrasingMode::simplicity();
    const QHash<ParaphrasingMode, int> usage{{simplicity, 0}, {formality, 1}};
    EXPECT_TRUE(paraphrasingModeOrder(simplicity, formality, usage));  // both used: position
    EXPECT_FALSE(paraphrasingModeOrder(formality, simplicity, usage));
    EXPECT_TRUE(paraphrasingModeOrder(formality, all, usage));    // only the first used
    EXPECT_FALSE(paraphrasingModeOrder(all, simplicity, usage));  // only the second used
    EXPECT_TRUE(paraphrasingModeOrder(all, general, usage));      // neither: sortOrder
    EXPECT_FALSE(paraphrasingModeOrder(simplicity, general, {}));
    EXPECT_FALSE(paraphrasingModeOrder(general, general, {}));
}

TEST(ParaphrasingModeRules, ProposalsAreEqualByModeIdWordingAndSentence) {
    const ParaphrasingProposal first{.mode = ParaphrasingMode::formality(), .proposal = "It is.", .text = "It's."};
    ParaphrasingProposal second{.mode = ParaphrasingMode{"formality"},
                                .proposal = "It is.",
                                .text = "It's.",
                                .submissionId = QUuid::createUuid()};
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    second.text = "It's!";
    EXPECT_NE(first, second);
}
