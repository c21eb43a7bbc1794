#include "JavascriptRuntime/JSContext.h"
#include "OVCore/MultiSentenceParaphrasingMode.h"
#include "OVCore/ParaphraserResponses.h"
#include "OVCore/ParaphrasingLanguage.h"
#include "OVCore/ParaphrasingProposal.h"
#include "OVCore/impl/ParaphrasingRequest.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/JSActor.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

using namespace OVCore;
using Mode = MultiSentenceParaphrasingMode;
using Language = ParaphrasingLanguage;
using Platform::DecodingError;
using Kind = DecodingError::Kind;

namespace {

TEST(OVCoreParaphrasing, SupportedModesFollowLanguageAndPlan) {
    EXPECT_TRUE(Mode::supportedModes(Language::none, true).isEmpty());
    EXPECT_TRUE(Mode::supportedModes(Language::none, false).isEmpty());
    EXPECT_EQ(Mode::supportedModes(Language::en, true), Mode::allCases());
    EXPECT_EQ(Mode::supportedModes(Language::en, false), (QList<Mode>{Mode::standard, Mode::fluency, Mode::natural}));
    const QList<Mode> german = Mode::supportedModes(Language::de, true);
    EXPECT_EQ(german.size(), 9);
    EXPECT_TRUE(german.contains(Mode::custom));
    EXPECT_FALSE(german.contains(Mode::fluency) || german.contains(Mode::undefined));
    EXPECT_EQ(Mode::supportedModes(Language::de, false), QList<Mode>{Mode::standard});
    EXPECT_EQ(Mode::supportedModes(Language::jp, true), QList<Mode>{Mode::standard});
    EXPECT_EQ(Mode::supportedModes(Language::jp, false), QList<Mode>{Mode::standard});
}

TEST(OVCoreParaphrasing, RawValuesAreExactAndKeepTheirOrder) {
    EXPECT_EQ(Mode(Mode::simple).rawValue(), QStringLiteral("PPHR_SIMPLIFY"));
    EXPECT_EQ(Mode::fromRawValue(u"PPHR_SIMPLIFY"), Mode(Mode::simple));
    for (const char *text : {"PPHR_SIMPLE", "pphr_simplify", "simple", "Undefined"})
        EXPECT_EQ(Mode::fromRawValue(QString::fromLatin1(text)), std::nullopt) << text;
    EXPECT_EQ(nlohmann::json(Mode(Mode::custom)), "CUSTOM");
    EXPECT_THROW(nlohmann::json("PPHR_UNKNOWN").get<Mode>(), DecodingError);
    EXPECT_EQ(Mode::allCases().size(), 11);
    EXPECT_EQ(Mode::allCases().last(), Mode(Mode::custom));
    // The paraphrasing core is sent the case name, not the engine's raw value.
    EXPECT_EQ(Mode(Mode::simple).caseName(), QStringLiteral("simple"));
    EXPECT_EQ(Mode(Mode::undefined).caseName(), QStringLiteral("undefined"));

    EXPECT_EQ(Language::allCases().size(), 27);
    EXPECT_EQ(Language::allCases().first(), Language(Language::none));
    EXPECT_EQ(Language::fromRawValue(u""), Language(Language::none));
    EXPECT_EQ(Language(Language::jp).caseName(), QStringLiteral("jp"));
    EXPECT_EQ(Language(Language::jp).rawValue(), QStringLiteral("Japanese"));
    EXPECT_EQ(Language(Language::none).caseName(), QStringLiteral("none"));
    EXPECT_EQ(Language::fromRawValue(u"Africaans"), Language(Language::af));
    EXPECT_EQ(Language::fromRawValue(u"Afrikaans"), std::nullopt);
    EXPECT_EQ(Language(Language::vi).rawValue(), QStringLiteral("Vietnamese"));
    EXPECT_EQ(nlohmann::json("German").get<Language>(), Language::de);
}

TEST(OVCoreParaphrasing, ResponsesDecodeWithTheirOptionalsAndFailWithoutRequiredKeys) {
    const auto response = nlohmann::json::parse(R"({"suggestions": [{"id": "s1", "texts": [{"text": "Hi."}]}],
                                                    "statusCode": 200})")
                              .get<MultiSentenceParaphraserResponse>();
    EXPECT_EQ(response, (MultiSentenceParaphraserResponse{
                            {{QStringLiteral("s1"), {{QStringLiteral("Hi.")}}}}, std::nullopt, 200}));
    EXPECT_TRUE(nlohmann::json::parse(R"({"suggestions": [], "statusCode": 0, "errorMessage": null})")
                    .get<MultiSentenceParaphraserResponse>()
                    .suggestions.isEmpty());

    struct Case {
        const char *json;
        Kind kind;
        QStringList path;
    };
    for (const Case &testCase : std::vector<Case>{
             {R"({"suggestions": []})", Kind::KeyNotFound, {"statusCode"}},
             {R"({"statusCode": 200})", Kind::KeyNotFound, {"suggestions"}},
             {R"({"suggestions": [], "statusCode": 200.5})", Kind::TypeMismatch, {"statusCode"}},
             {R"({"suggestions": [], "statusCode": "200"})", Kind::TypeMismatch, {"statusCode"}},
             {R"({"suggestions": [{"id": "s", "texts": [{}]}], "statusCode": 1})",
              Kind::KeyNotFound,
              {"suggestions", "0", "texts", "0", "text"}},
         }) {
        try {
            nlohmann::json::parse(testCase.json).get<MultiSentenceParaphraserResponse>();
            ADD_FAILURE() << testCase.json;
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind, testCase.kind) << testCase.json;
            EXPECT_EQ(error.codingPath, testCase.path) << testCase.json;
        }
    }

    const auto writeAhead =
        nlohmann::json::parse(R"({"suggestions": [], "statusCode": 200, "usageLeft": null})").get<WriteAheadResponse>();
    EXPECT_EQ(writeAhead.usageLeft, std::nullopt);
    EXPECT_EQ(nlohmann::json::parse(R"({"suggestions": [], "statusCode": 200, "usageLeft": 3})")
                  .get<WriteAheadResponse>()
                  .usageLeft,
              3);
}

TEST(OVCoreParaphrasing, ProposalUuidsAreCanonicalTexts) {
    const auto proposalJson = [](const char *uuid) {
        return nlohmann::json{
            {"text", "A sentence."}, {"score", {{"fluency", 3}}}, {"label", "l"}, {"origin", "o"}, {"uuid", uuid}};
    };
    const auto lower = proposalJson("0f8fad5b-d9cb-469f-a165-70867728950e").get<ParaphrasingProposalObject>();
    const auto upper = proposalJson("0F8FAD5B-D9CB-469F-A165-70867728950E").get<ParaphrasingProposalObject>();
    EXPECT_EQ(lower, upper);
    EXPECT_EQ(lower.score.value(QStringLiteral("fluency")), 3);
    EXPECT_EQ(nlohmann::json(lower)["uuid"], "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(nlohmann::json(lower), proposalJson("0F8FAD5B-D9CB-469F-A165-70867728950E"));

    for (const char *uuid : {"{0f8fad5b-d9cb-469f-a165-70867728950e}", "0f8fad5bd9cb469fa16570867728950e",
                             "0f8fad5b-d9cb-469f-a165-70867728950", "0g8fad5b-d9cb-469f-a165-70867728950e"}) {
        try {
            proposalJson(uuid).get<ParaphrasingProposalObject>();
            ADD_FAILURE() << uuid;
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind, Kind::DataCorrupted) << uuid;
            EXPECT_EQ(error.codingPath, QStringList{"uuid"});
        }
    }
    auto fractionalScore = proposalJson("0f8fad5b-d9cb-469f-a165-70867728950e");
    fractionalScore["score"]["fluency"] = 0.5;
    EXPECT_THROW(fractionalScore.get<ParaphrasingProposalObject>(), DecodingError);

    const ParaphrasingProposalResult result{{lower}, std::nullopt};
    const nlohmann::json resultJson = result;
    EXPECT_EQ(resultJson.size(), 1u);
    EXPECT_TRUE(resultJson.contains("rephrases"));
    EXPECT_EQ(resultJson.get<ParaphrasingProposalResult>().rephrases, QList<ParaphrasingProposalObject>{lower});
    EXPECT_EQ(nlohmann::json(Paragraph{QStringLiteral("p"), 12}), (nlohmann::json{{"text", "p"}, {"offset", 12}}));
    EXPECT_EQ(nlohmann::json::parse(R"({"text": "p", "offset": 12})").get<Paragraph>().offset, 12);
}

// The request as a script sees it.
QString requestAsSeenByScript(const JavascriptRuntime::JSArgument &request) {
    return TestSupport::runToCompletion(Platform::JSActor::shared()->run([&] {
        JavascriptRuntime::JSContext context;
        const auto stringify = context.evaluateScript(QStringLiteral(
            "(function (request) { return JSON.stringify(request) + ' ' + typeof request.variantsCount; })"));
        return stringify.call({request})->toString();
    }));
}

TEST(OVCoreParaphrasing, RequestCarriesEveryTextAndAnEmptyCustomInput) {
    const QString seen = requestAsSeenByScript(paraphrasingRequest(
        {QStringLiteral("One."), QStringLiteral("Two."), QStringLiteral("Three.")}, Mode::simple, 2, std::nullopt));
    const auto space = seen.lastIndexOf(u' ');
    EXPECT_EQ(seen.mid(space + 1), QStringLiteral("number"));
    EXPECT_EQ(nlohmann::json::parse(seen.left(space).toStdString()), nlohmann::json::parse(R"({
        "command": "PPHR_SIMPLIFY", "customCommandInput": "", "variantsCount": 2,
        "texts": [{"pre": "", "text": "One.", "post": ""}, {"pre": "", "text": "Two.", "post": ""},
                  {"pre": "", "text": "Three.", "post": ""}]})"));

    const QString custom =
        requestAsSeenByScript(paraphrasingRequest({QStringLiteral("One.")}, Mode::custom, 1, QStringLiteral("Rhyme")));
    EXPECT_TRUE(custom.contains(u"\"customCommandInput\":\"Rhyme\"")) << custom.toStdString();
}

}  // namespace
