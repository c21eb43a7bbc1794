#include "OVCore/AllErrorsInterface.h"
#include "OVCore/CheckLevel.h"
#include "OVCore/TextOffset.h"
#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace OVCore;
using Platform::DecodingError;
using Kind = DecodingError::Kind;

namespace {

// One match as the engine writes it, with two replacements and a rule with a category.
nlohmann::json matchJson() {
    return nlohmann::json::parse(R"json({
        "id": "m1", "isParagraphLevelCheck": false,
        "rule": {"id": "EN_SPELL", "description": "Possible typo", "issueType": "misspelling",
                 "category": {"id": "TYPOS", "name": "Typos"}, "isPremium": false,
                 "textDiffs": [{"added": true, "value": "the"}]},
        "isCustomError": false, "isSpellingError": true, "isStyleError": false, "isPunctuationError": false,
        "isPicky": false, "contextForSureMatch": 0, "language": {"code": "en-US", "name": "English (US)"},
        "description": "Possible spelling mistake found.", "shortDescription": "Spelling mistake",
        "start": 10, "end": 14, "length": 4, "originalPhrase": "teh", "contextPhrase": "I saw teh cat",
        "longContextPhrase": "Yesterday I saw teh cat.", "fixes": [{"value": "the"}, {}]
    })json");
}

// An engine result whose "errors" are these matches and whose other lists are empty.
nlohmann::json resultWith(const std::vector<nlohmann::json> &matches) {
    nlohmann::json result = nlohmann::json::object();
    result["errors"] = matches;
    for (const char *key : {"pickyErrors", "premiumErrors", "premiumPickyErrors"})
        result[key] = nlohmann::json::array();
    return result;
}

TEST(OVCoreMatches, EmptyListsDecodeAndEveryValueRoundTrips) {
    const auto empty = resultWith({}).get<AllErrorsInterface>();
    EXPECT_TRUE(empty.errors.isEmpty() && empty.pickyErrors.isEmpty() && empty.premiumErrors.isEmpty() &&
                empty.premiumPickyErrors.isEmpty());

    const nlohmann::json document = resultWith({matchJson()});
    const auto decoded = document.get<AllErrorsInterface>();
    ASSERT_EQ(decoded.errors.size(), 1);
    const TextError &match = decoded.errors[0];
    EXPECT_EQ(match.rule.category, (Category{"TYPOS", "Typos"}));
    EXPECT_EQ(match.language, (LanguageInfo{"en-US", "English (US)"}));
    EXPECT_EQ(match.fixes[1].value, std::nullopt);
    // Identifiers are never written, and absent optionals are left out.
    EXPECT_EQ(nlohmann::json(decoded), document);
}

// Each failure names its kind and the path from the document's root; nothing partial escapes.
TEST(OVCoreMatches, DecodingFailuresNameTheirKindAndPath) {
    struct Case {
        const char *name;
        std::function<void(nlohmann::json &match, nlohmann::json &document)> change;
        Kind kind;
        QStringList path;
    };
    const std::vector<Case> cases{
        {"missing premiumPickyErrors",
         [](auto &, auto &document) { document.erase("premiumPickyErrors"); },
         Kind::KeyNotFound,
         {"premiumPickyErrors"}},
        {"null fixes",
         [](auto &match, auto &) { match["fixes"] = nullptr; },
         Kind::ValueNotFound,
         {"errors", "2", "fixes"}},
        {"missing fixes",
         [](auto &match, auto &) { match.erase("fixes"); },
         Kind::KeyNotFound,
         {"errors", "2", "fixes"}},
        {"importanceScore as a string",
         [](auto &match, auto &) { match["rule"]["importanceScore"] = "0.5"; },
         Kind::TypeMismatch,
         {"errors", "2", "rule", "importanceScore"}},
        {"category without a name",
         [](auto &match, auto &) { match["rule"]["category"].erase("name"); },
         Kind::KeyNotFound,
         {"errors", "2", "rule", "category", "name"}},
        {"rule without issueType",
         [](auto &match, auto &) { match["rule"].erase("issueType"); },
         Kind::KeyNotFound,
         {"errors", "2", "rule", "issueType"}},
        {"fractional start",
         [](auto &match, auto &) { match["start"] = 10.5; },
         Kind::TypeMismatch,
         {"errors", "2", "start"}},
        {"bool as an integer",
         [](auto &match, auto &) { match["length"] = true; },
         Kind::TypeMismatch,
         {"errors", "2", "length"}},
        {"number as a string", [](auto &match, auto &) { match["id"] = 7; }, Kind::TypeMismatch, {"errors", "2", "id"}},
        {"text diff count as text",
         [](auto &match, auto &) { match["rule"]["textDiffs"][0]["count"] = "1"; },
         Kind::TypeMismatch,
         {"errors", "2", "rule", "textDiffs", "0", "count"}},
        {"language without code",
         [](auto &match, auto &) { match["language"].erase("code"); },
         Kind::KeyNotFound,
         {"errors", "2", "language", "code"}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The bad match is the third, so the path shows its place in its list.
        nlohmann::json document = resultWith({matchJson(), matchJson(), matchJson()});
        testCase.change(document["errors"][2], document);
        try {
            document.get<AllErrorsInterface>();
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind, testCase.kind);
            EXPECT_EQ(error.codingPath, testCase.path) << error.description().toStdString();
        }
    }
}

TEST(OVCoreMatches, ADescriptionPrintsThePathWithDots) {
    nlohmann::json match = matchJson();
    match["rule"]["category"].erase("name");
    try {
        resultWith({matchJson(), matchJson(), match}).get<AllErrorsInterface>();
        FAIL();
    } catch (const DecodingError &error) {
        EXPECT_TRUE(error.description().startsWith(u"Key not found at \"errors.2.rule.category.name\""))
            << error.description().toStdString();
    }
}

TEST(OVCoreMatches, RulesKeepAbsentAndEmptyApart) {
    const auto minimal = nlohmann::json::parse(R"({"id": "R", "description": "d", "issueType": "t"})");
    const auto rule = minimal.get<CheckerRule>();
    EXPECT_FALSE(rule.importanceScore || rule.showInline || rule.urls || rule.category || rule.textDiffs ||
                 rule.isPremium || rule.tags);
    EXPECT_EQ(nlohmann::json(rule), minimal);

    nlohmann::json withUrls = minimal;
    withUrls["urls"] = nlohmann::json::array();
    withUrls["category"] = nullptr;
    const auto ruleWithUrls = withUrls.get<CheckerRule>();
    ASSERT_TRUE(ruleWithUrls.urls);
    EXPECT_TRUE(ruleWithUrls.urls->isEmpty());
    EXPECT_FALSE(ruleWithUrls.category);
    EXPECT_NE(rule, ruleWithUrls);
    EXPECT_EQ(rule, minimal.get<CheckerRule>());

    // Text differences carry fresh identifiers, so rules with them decoded apart differ.
    const auto withDiff = matchJson()["rule"];
    EXPECT_NE(withDiff.get<CheckerRule>(), withDiff.get<CheckerRule>());
    const auto copied = withDiff.get<CheckerRule>();
    EXPECT_EQ(CheckerRule(copied), copied);
}

TEST(OVCoreMatches, ReplacementsAndDiffsAreToldApartByIdentity) {
    const auto empty = nlohmann::json::object();
    const auto first = empty.get<CoreReplacementProposal>();
    const auto second = empty.get<CoreReplacementProposal>();
    EXPECT_FALSE(first.value);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.id().version(), QUuid::Random);
    EXPECT_EQ(first.id().variant(), QUuid::DCE);
    EXPECT_EQ(QSet<CoreReplacementProposal>({first, second, first}).size(), 2);
    CoreReplacementProposal changed = first;
    changed.value = QStringLiteral("x");
    EXPECT_EQ(changed, first);
    EXPECT_EQ(nlohmann::json(first), empty);

    const auto diff = empty.get<TextDiff>();
    EXPECT_FALSE(diff.added || diff.removed || diff.count || diff.value);
    EXPECT_NE(diff, empty.get<TextDiff>());
    EXPECT_EQ(nlohmann::json(diff), empty);
}

TEST(OVCoreMatches, EqualityLooksAtSpanTextAndReplacementValuesOnly) {
    const TextError match = matchJson().get<TextError>();
    EXPECT_EQ(match, matchJson().get<TextError>());

    const std::vector<std::pair<const char *, std::function<void(nlohmann::json &)>>> equal{
        {"end", [](auto &json) { json["end"] = 99; }},
        {"flag", [](auto &json) { json["isPicky"] = true; }},
        {"rule", [](auto &json) { json["rule"]["id"] = "OTHER"; }},
        {"description", [](auto &json) { json["description"] = "other"; }},
    };
    for (const auto &[name, change] : equal) {
        nlohmann::json changed = matchJson();
        change(changed);
        EXPECT_EQ(match, changed.get<TextError>()) << name;
    }
    const std::vector<std::pair<const char *, std::function<void(nlohmann::json &)>>> unequal{
        {"fix value", [](auto &json) { json["fixes"][0]["value"] = "tea"; }},
        {"fix order", [](auto &json) { std::swap(json["fixes"][0], json["fixes"][1]); }},
        {"absent against present", [](auto &json) { json["fixes"][1]["value"] = ""; }},
        {"start", [](auto &json) { json["start"] = 11; }},
        {"phrase", [](auto &json) { json["originalPhrase"] = "teh "; }},
    };
    for (const auto &[name, change] : unequal) {
        nlohmann::json changed = matchJson();
        change(changed);
        EXPECT_NE(match, changed.get<TextError>()) << name;
    }
}

TEST(OVCoreMatches, TitleMessageAndRecommendationFallBackInOrder) {
    struct Case {
        const char *shortDescription;
        std::optional<const char *> categoryName;
        std::optional<QString> title;
    };
    for (const Case &testCase : std::vector<Case>{{"Short", "Typos", "Short"},
                                                  {"", "Typos", "Typos"},
                                                  {"", "", std::nullopt},
                                                  {"", std::nullopt, std::nullopt}}) {
        TextError match = matchJson().get<TextError>();
        match.shortDescription = QString::fromUtf8(testCase.shortDescription);
        match.rule.category.reset();
        if (testCase.categoryName)
            match.rule.category = Category{"C", QString::fromUtf8(*testCase.categoryName)};
        EXPECT_EQ(match.title(), testCase.title) << testCase.shortDescription;
    }

    TextError match = matchJson().get<TextError>();
    EXPECT_EQ(match.message(), QStringLiteral("Possible spelling mistake found."));
    match.description.clear();
    EXPECT_EQ(match.message(), QStringLiteral("I saw teh cat"));
    match.contextPhrase.clear();
    EXPECT_EQ(match.message(), std::nullopt);

    for (const auto &[issueType, recommendation] : {std::pair{"RECOMMENDATION", true},
                                                    {"PHRASAL_RECOMMENDATION", true},
                                                    {"recommendation", false},
                                                    {"grammar", false}}) {
        match.rule.issueType = QString::fromUtf8(issueType);
        EXPECT_EQ(match.isRecommendation(), recommendation) << issueType;
    }
    EXPECT_EQ(match.range(), (Platform::TextRange{10, 4}));
}

TEST(OVCoreMatches, GoldenDump) {
    const TextError match = matchJson().get<TextError>();
    const QString expected = QStringLiteral(
        "    ID: m1\n"
        "    originalPhrase: teh\n"
        "    range: 10 to 14 -> {10, 4}\n"
        "    isPicky: false\n"
        "    isSpellingError: true\n"
        "    isPunctuationError: false\n"
        "    isStyleError: false\n"
        "    isCustomError: false\n"
        "    isParagraphLevelCheck: false\n"
        "    rule:\n"
        "        ID: EN_SPELL\n"
        "        description: Possible typo\n"
        "        issueType: misspelling\n"
        "        isPremium: false\n"
        "        category: Typos id: TYPOS \n"
        "        textDiffs:\n"
        "            added: true\n"
        "            removed: nil\n"
        "            count: nil\n"
        "            value: the\n"
        "    contextForSureMatch: 0\n"
        "    language: LanguageInfo(code: \"en-US\", name: \"English (US)\")\n"
        "    description: Possible spelling mistake found.\n"
        "    shortDescription: Spelling mistake\n"
        "    originalPhrase: teh\n"
        "    contextPhrase: I saw teh cat\n"
        "    longContextPhrase: Yesterday I saw teh cat.\n"
        "    fixes: \n"
        "        value: the\n"
        "        value: nil");
    EXPECT_EQ(match.dumpText(1), expected);

    CheckerRule rule = match.rule;
    rule.category.reset();
    rule.isPremium.reset();
    rule.textDiffs.reset();
    EXPECT_EQ(rule.dumpText(0), QStringLiteral("ID: EN_SPELL\ndescription: Possible typo\nissueType: misspelling\n"
                                               "isPremium: nil\ncategory: nil id: nil \ntextDiffs:\nnil"));
}

TEST(OVCoreMatches, SentenceRangesNeedAllThreeKeys) {
    EXPECT_EQ(nlohmann::json::parse(R"({"start": 0, "end": 5, "length": 5})").get<TextOffset>(), (TextOffset{0, 5, 5}));
    EXPECT_THROW(nlohmann::json::parse(R"({"start": 0, "end": 5})").get<TextOffset>(), DecodingError);
}

TEST(OVCoreMatches, CheckLevelsAreTheirRawValuesOnly) {
    EXPECT_EQ(CheckLevel::fromRawValue(u"hidden-picky"), CheckLevel(CheckLevel::hiddenPicky));
    EXPECT_EQ(nlohmann::json("hidden-picky").get<CheckLevel>(), CheckLevel::hiddenPicky);
    EXPECT_EQ(nlohmann::json(CheckLevel(CheckLevel::picky)), "picky");
    for (const char *text : {"hiddenPicky", "Picky", ""}) {
        EXPECT_EQ(CheckLevel::fromRawValue(QString::fromUtf8(text)), std::nullopt) << text;
        try {
            nlohmann::json(text).get<CheckLevel>();
            ADD_FAILURE() << text;
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind, Kind::DataCorrupted);
        }
    }
}

}  // namespace
