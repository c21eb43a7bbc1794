#include "OVCore/TextError.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Orthova;
using OVCore::TextError;

namespace {

TextError match(const QString &ruleID, const QString &issueType, std::optional<QString> category = std::nullopt,
                bool isPicky = false) {
    TextError error;
    error.id = QStringLiteral("M");
    error.rule.id = ruleID;
    error.rule.issueType = issueType;
    if (category)
        error.rule.category = OVCore::Category{*category, QStringLiteral("Name")};
    error.isPicky = isPicky;
    return error;
}

struct ClassifierCase {
    const char *ruleID;
    const char *issueType;
    std::optional<const char *> category;
    RuleType expected;
};

}  // namespace

TEST(CorrectionProposalModelTest, ClassifierTakesTheFirstStepThatApplies) {
    const ClassifierCase cases[] = {
        {"MORFOLOGIK_RULE_EN_US", "style", "PUNCTUATION", RuleType::spelling},
        {"X_HUNSPELL_Y", "grammar", std::nullopt, RuleType::spelling},
        {"ORTHOGRAPHY", "RECOMMENDATION", "KOMMA", RuleType::spelling},
        {"morfologik_rule", "misspelling", std::nullopt, RuleType::grammar},
        {"R", "style", "PUNCTUATION", RuleType::style},
        {"R", "locale-violation", std::nullopt, RuleType::style},
        {"R", "register", "CASING", RuleType::style},
        {"R", "Style", std::nullopt, RuleType::grammar},
        {"R", "RECOMMENDATION", "PUNCTUATION", RuleType::recommendation},
        {"R", "PHRASAL_RECOMMENDATION", std::nullopt, RuleType::recommendation},
        {"R", "grammar", std::nullopt, RuleType::grammar},
        {"R", "typographical", std::nullopt, RuleType::grammar},
        {"R", "typographical", "CASING", RuleType::grammar},
        {"R", "typographical", "ANYTHING", RuleType::punctuation},
        {"R", "grammar", "PUNCTUATION", RuleType::punctuation},
        {"R", "grammar", "TYPOGRAPHY", RuleType::punctuation},
        {"R", "grammar", "GERMAN_KOMMAREGELN", RuleType::punctuation},
        {"R", "grammar", "komma", RuleType::grammar},
        {"R", "grammar", "CASING", RuleType::grammar},
    };
    for (const ClassifierCase &c : cases) {
        const std::optional<QString> category =
            c.category ? std::optional<QString>(QString::fromUtf8(*c.category)) : std::nullopt;
        EXPECT_EQ(RuleType(match(c.ruleID, c.issueType, category)), c.expected)
            << c.ruleID << " / " << c.issueType << " / " << c.category.value_or("no category");
    }
}

TEST(CorrectionProposalModelTest, RawValuesColoursAndDecoding) {
    EXPECT_EQ(RuleType(RuleType::recommendation).rawValue(), "recommendation");
    EXPECT_EQ(RuleType::fromRawValue(u"paraphrase"), RuleType::paraphrase);
    EXPECT_EQ(RuleType::fromRawValue(u"Spelling"), std::nullopt);
    EXPECT_EQ(nlohmann::json("picky").get<RuleType>(), RuleType::picky);
    EXPECT_THROW(nlohmann::json("Spelling").get<RuleType>(), Platform::DecodingError);
    EXPECT_EQ(nlohmann::json(RuleType(RuleType::style)), nlohmann::json("style"));

    const QStringList colours = {"color-accent1-default", "color-accent3-default", "color-accent2-default",
                                 "color-accent2-default", "color-accent3-default", "color-accent4-default",
                                 "color-accent2-default"};
    for (const RuleType type : RuleType::allCases())
        EXPECT_EQ(type.colorName(), colours.at(type.value())) << type.rawValue().toStdString();
    EXPECT_EQ(qHash(RuleType(RuleType::grammar)), qHash(QStringLiteral("grammar")));
}

TEST(CorrectionProposalModelTest, OnlyPlainSpellingOnTheCloudServerGoesToTheDictionary) {
    Platform::UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
    const TextError spelling = match(QStringLiteral("HUNSPELL_RULE"), QStringLiteral("misspelling"));

    defaults.removeObject(PreferenceKey::serverType);
    EXPECT_TRUE(canAddToDictionary(spelling));
    EXPECT_FALSE(canAddToDictionary(match(QStringLiteral("HUNSPELL_RULE"), QStringLiteral("misspelling"), {}, true)));
    EXPECT_FALSE(canAddToDictionary(match(QStringLiteral("R"), QStringLiteral("grammar"))));

    const std::pair<const char *, bool> servers[] = {{"cloud", true}, {"local", false}, {"other", false}, {"x", true}};
    for (const auto &[server, expected] : servers) {
        defaults.setObject(PreferenceKey::serverType, QString::fromUtf8(server));
        EXPECT_EQ(canAddToDictionary(spelling), expected) << server;
    }
    defaults.removeObject(PreferenceKey::serverType);
}

namespace {

CorrectionProposal proposal() {
    CorrectionProposal proposal(QStringLiteral("M_4_3"));
    proposal.ruleId = QStringLiteral("HUNSPELL_RULE");
    proposal.type = RuleType::spelling;
    proposal.title = QStringLiteral("Typo");
    proposal.text = QStringLiteral("teh");
    proposal.replacements = {OVCore::CoreReplacementProposal(QStringLiteral("the")),
                             OVCore::CoreReplacementProposal(std::nullopt),
                             OVCore::CoreReplacementProposal(QStringLiteral("ten"))};
    proposal.locationInElement = 4;
    proposal.absoluteElementLocation = 10;
    proposal.totalElementLength = 3;
    proposal.bounds = {QRectF(1, 2, 30, 12.5), QRectF(0, 20, 8, 12.5)};
    proposal.parsedRange = {4, 3};
    TextError core;
    core.start = 4;
    core.length = 3;
    proposal.coreProposal = core;
    return proposal;
}

}  // namespace

TEST(CorrectionProposalModelTest, EqualityComparesEveryFieldAndHashingAgrees) {
    const CorrectionProposal original = proposal();
    CorrectionProposal copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(qHash(copy), qHash(original));
    EXPECT_EQ(QSet<CorrectionProposal>({original, copy}).size(), 1);

    copy.bounds[1].setY(20.5);
    EXPECT_NE(copy, original);

    copy = original;
    copy.replacements[0].value = QStringLiteral("thee");
    EXPECT_NE(copy, original) << "a replacement's text counts, not only its identifier";

    copy = original;
    copy.isAtEndOfBlock = true;
    EXPECT_NE(copy, original);

    copy = original;
    copy.coreProposal->start = 5;
    EXPECT_NE(copy, original);

    EXPECT_NE(CorrectionProposal(QStringLiteral("a")), CorrectionProposal(QStringLiteral("b")));
    // A different list of replacements, even with equal texts, differs: each has its own identifier.
    copy = original;
    copy.replacements = {OVCore::CoreReplacementProposal(QStringLiteral("the"))};
    EXPECT_NE(copy, original);
}

TEST(CorrectionProposalModelTest, DescriptionListsTheDiagnosticLines) {
    EXPECT_EQ(proposal().description(),
              "id: M_4_3\n"
              "ruleID: HUNSPELL_RULE\n"
              "type: spelling\n"
              "text: teh\n"
              "replacements: [\"the\", \"ten\"]\n"
              "element: —\n"
              "location: (elem: 4 abs: 10 core: 4\n"
              "length: (elem: 3 parsed: 3\n"
              "bounds: [(1, 2, 30, 12.5), (0, 20, 8, 12.5)]");

    CorrectionProposal bare(QStringLiteral("x"));
    EXPECT_EQ(bare.description(),
              "id: x\nruleID: \ntype: grammar\ntext: \nreplacements: []\nelement: —\n"
              "location: (elem: 0 abs: 0 core: -1\nlength: (elem: 0 parsed: 0\nbounds: []");
}
