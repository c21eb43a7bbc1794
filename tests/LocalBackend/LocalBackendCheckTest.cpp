#include "LocalBackendTestSupport.h"

#include <QRegularExpression>

namespace {

// The matches of one rule in an answer.
std::vector<nlohmann::json> matchesOf(const nlohmann::json &answer, const std::string &ruleId) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json &match : answer["matches"]) {
        if (match["ruleId"] == ruleId)
            found.push_back(match);
    }
    return found;
}

bool isTraceId(const nlohmann::json &value) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return value.is_string() && uuid.match(QString::fromStdString(value.get<std::string>())).hasMatch();
}

}  // namespace

class LocalBackendCheckTest : public LocalBackendTest {
protected:
    LocalBackendCheckTest()
        : LocalBackendTest(nlohmann::json::parse(R"({"accounts":[
              {"userName":"ann@example.com","token":"ann-token","premium":true},
              {"userName":"bob@example.com","token":"bob-token"}]})")) {}

    Answer postAs(const QString &path, const nlohmann::json &body, const QString &token) {
        return send(path, "POST", QByteArray::fromStdString(body.dump()),
                    {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                     {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}});
    }
};

TEST_F(LocalBackendCheckTest, AMisspellingIsAnsweredWithItsPlaceSentenceAndSuggestions) {
    const Answer answer = post(checkRoute, checkBody("This is a tset."));
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.body["language"], nlohmann::json({{"code", "en-US"}, {"name", "English (US)"}}));
    EXPECT_EQ(answer.body["sentences"], nlohmann::json::parse(R"([{"start":0,"length":15}])"));
    EXPECT_TRUE(isTraceId(answer.body["traceID"]));
    ASSERT_EQ(answer.body["matches"].size(), 1u);
    const nlohmann::json &match = answer.body["matches"][0];
    EXPECT_EQ(match["ruleId"], "HUNSPELL_RULE_EN_US");
    EXPECT_EQ(match["categoryId"], "TYPOS");
    EXPECT_EQ(match["offset"], 10);
    EXPECT_EQ(match["length"], 4);
    EXPECT_EQ(match["replacements"][0], "test");
    EXPECT_LE(match["replacements"].size(), 5u);
    for (const char *key :
         {"ruleDescription", "issueType", "categoryName", "premium", "picky", "message", "shortMessage", "urls"})
        EXPECT_TRUE(match.contains(key)) << key;
}

// A word that may be meant as typed gets its replacements after a null, which the engine makes a
// replacement without a value: accept-all passes the match over. The same word in another case
// comes first.
TEST_F(LocalBackendCheckTest, AWordThatMayBeMeantAsTypedHasNoCertainReplacement) {
    struct Case {
        const char *text;
        nlohmann::json first;  // the first replacements, in order
        const char *language = "en-US";
    };
    const Case cases[] = {
        {"Ok, we go.", {nullptr, "OK"}},        // known in another case
        {"We said ok then.", {nullptr, "OK"}},  // an interjection
        {"We met Jonh then.", {nullptr, "John"}},
        {"We said hmmmm then.", nullptr},
        {"We ran a tset then.", {"test", "taste"}},
        // A capital that only opens the sentence says nothing of a name; nor does a German noun's.
        {"We ran. Tset it was.", {"Test", "Taste"}},
        {"Der Fehlre ist hier.", {"Fehler"}, "de-DE"},
    };
    for (const Case &c : cases) {
        const Answer answer = post(checkRoute, checkBody(c.text, c.language));
        ASSERT_EQ(answer.body["matches"].size(), 1u) << c.text << answer.body.dump();
        const nlohmann::json &replacements = answer.body["matches"][0]["replacements"];
        ASSERT_GE(replacements.size(), 2u) << c.text;
        if (c.first.is_null())
            EXPECT_TRUE(replacements[0].is_null()) << replacements.dump();
        else
            for (std::size_t i = 0; i < c.first.size(); ++i)
                EXPECT_EQ(replacements[i], c.first[i]) << c.text << " " << replacements.dump();
    }
}

TEST_F(LocalBackendCheckTest, OffsetsCountUtf16UnitsAcrossAccentsAndEmoji) {
    struct Case {
        const char *text;
        const char *language;
        int offset;
        int length;
        const char *suggestion;
    };
    const Case cases[] = {
        {"😀 Thsi works.", "en-US", 3, 4, "This"},
        {"Ça va très bien, mercii.", "fr", 17, 6, "merci"},
        {"Die Straße ist schön und der Fehlre auch.", "de-DE", 29, 6, "Fehler"},
    };
    for (const Case &testCase : cases) {
        const Answer answer = post(checkRoute, checkBody(testCase.text, testCase.language));
        ASSERT_EQ(answer.status, 200) << testCase.text;
        ASSERT_EQ(answer.body["matches"].size(), 1u) << answer.body.dump();
        const nlohmann::json &match = answer.body["matches"][0];
        EXPECT_EQ(match["offset"], testCase.offset) << testCase.text;
        EXPECT_EQ(match["length"], testCase.length) << testCase.text;
        EXPECT_NE(std::find(match["replacements"].begin(), match["replacements"].end(), testCase.suggestion),
                  match["replacements"].end())
            << match.dump();
    }
    EXPECT_EQ(post(checkRoute, checkBody("Der Fehlre.", "de-DE")).body["matches"][0]["ruleId"], "HUNSPELL_RULE_DE_DE");
}

TEST_F(LocalBackendCheckTest, SpellingLeavesAddressesNumbersCapitalsAndOwnWordsAlone) {
    nlohmann::json body = checkBody(
        "See https://exampel.org/pagge or write to jon@exampel.org about the NASAX "
        "report, 12abc and our frobnik.");
    body["dictionary"] = {"frobnik"};
    const Answer answer = post(checkRoute, body);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["matches"], nlohmann::json::array()) << answer.body.dump();
}

TEST_F(LocalBackendCheckTest, AutoFollowsDetectionPreferencesAndMotherTongue) {
    const std::string german = "Das ist ein ganz normaler Satz, den jeder verstehen kann, und er ist auf Deutsch.";
    const std::string english = "This is a perfectly ordinary sentence that anyone can understand in English.";
    struct Case {
        const char *name;
        nlohmann::json request;
        const char *code;
    };
    const Case cases[] = {
        {"detected", {{"text", german}, {"language", "auto"}}, "de-DE"},
        {"variant", {{"text", english}, {"language", "auto"}, {"languageVariants", {{"en", "en-GB"}}}}, "en-GB"},
        {"forced",
         {{"text", english}, {"language", "auto"}, {"preferredLanguages", {"de"}}, {"forcePreferredLanguages", true}},
         "de-DE"},
        {"mother tongue",
         {{"text", "ok"}, {"language", "auto"}, {"motherTongue", "fr"}, {"preferredLanguages", {"de"}}},
         "fr"},
        {"first preferred",
         {{"text", "ok"}, {"language", "auto"}, {"motherTongue", "none"}, {"preferredLanguages", {"nl", "de"}}},
         "nl"},
    };
    for (const Case &testCase : cases) {
        const Answer answer = post(checkRoute, testCase.request);
        ASSERT_EQ(answer.status, 200) << testCase.name << answer.body.dump();
        EXPECT_EQ(answer.body["language"]["code"], testCase.code) << testCase.name;
    }
}

// "auto" on a text whose language no dictionary serves answers that language, its sentences and
// no match, where a language asked by name has the error.
TEST_F(LocalBackendCheckTest, AutoOnALanguageWithoutADictionaryAnswersNoMatchesAndNoError) {
    struct Case {
        const char *name;
        nlohmann::json request;
        const char *code;
        const char *languageName;
        std::size_t sentences;
    };
    const Case cases[] = {
        {"Thai",
         {{"text", "ภาษาไทยเป็นภาษาราชการของประเทศไทย และเป็นภาษาที่คนส่วนใหญ่ในประเทศใช้พูดกัน"},
          {"language", "auto"},
          {"preferredLanguages", {"en"}}},
         "th",
         "Thai",
         1},
        {"Georgian",
         {{"text", "საქართველო არის ქვეყანა კავკასიაში. მისი დედაქალაქი არის თბილისი."}, {"language", "auto"}},
         "ka",
         "Georgian",
         2},
        {"Armenian",
         {{"text", "Հայաստանը լեռնային երկիր է Հարավային Կովկասում։ Նրա մայրաքաղաքը Երևանն է։"},
          {"language", "auto"},
          {"motherTongue", "en"}},
         "hy",
         "Armenian",
         2},
        {"Swedish, mother tongue", {{"text", "ok"}, {"language", "auto"}, {"motherTongue", "sv"}}, "sv", "Swedish", 1},
        {"nothing to tell", {{"text", "12 345"}, {"language", "auto"}}, "und", "Unknown language", 1},
    };
    for (const Case &testCase : cases) {
        const Answer answer = post(checkRoute, testCase.request);
        ASSERT_EQ(answer.status, 200) << testCase.name << answer.body.dump();
        EXPECT_EQ(answer.body["language"], nlohmann::json({{"code", testCase.code}, {"name", testCase.languageName}}))
            << testCase.name;
        EXPECT_EQ(answer.body["matches"], nlohmann::json::array()) << testCase.name;
        EXPECT_EQ(answer.body["sentences"].size(), testCase.sentences) << testCase.name << answer.body.dump();
    }
}

TEST_F(LocalBackendCheckTest, RulesMarkTheirFindingsAndCanBeDisabled) {
    struct Case {
        const char *text;
        const char *ruleId;
        const char *categoryId;
        const char *issueType;
        int offset;
        int length;
        const char *replacement;  // nullptr: none
        bool premium;
        bool picky;
    };
    std::string longSentence = "It";
    for (int word = 0; word < 45; ++word)
        longSentence += " goes";
    longSentence += ".";
    const Case cases[] = {
        {"It is is fine.", "WORD_REPEAT_RULE", "GRAMMAR", "duplication", 3, 5, "is", false, false},
        {"It is  fine.", "WHITESPACE_RULE", "TYPOGRAPHY", "typographical", 5, 2, " ", false, false},
        {"It is fine , yes.", "COMMA_PARENTHESIS_WHITESPACE", "TYPOGRAPHY", "typographical", 10, 2, ",", false, false},
        {"It is fine. then it ends.", "UPPERCASE_SENTENCE_START", "CASING", "typographical", 12, 4, "Then", false,
         false},
        {"It is fine!! Yes.", "PUNCTUATION_REPEAT", "PUNCTUATION", "typographical", 10, 2, "!", false, false},
        {"We came in order to help.", "WORDY_PHRASES", "STYLE", "style", 8, 11, "to", true, true},
        {longSentence.c_str(), "TOO_LONG_SENTENCE", "STYLE", "style", 0, int(longSentence.size()), nullptr, false,
         true},
    };
    for (const Case &testCase : cases) {
        const Answer answer = post(checkRoute, checkBody(testCase.text));
        const auto found = matchesOf(answer.body, testCase.ruleId);
        ASSERT_EQ(found.size(), 1u) << testCase.ruleId << answer.body.dump();
        const nlohmann::json &match = found[0];
        EXPECT_EQ(match["categoryId"], testCase.categoryId) << testCase.ruleId;
        EXPECT_EQ(match["issueType"], testCase.issueType) << testCase.ruleId;
        EXPECT_EQ(match["offset"], testCase.offset) << testCase.ruleId;
        EXPECT_EQ(match["length"], testCase.length) << testCase.ruleId;
        EXPECT_EQ(match["replacements"],
                  testCase.replacement ? nlohmann::json::array({testCase.replacement}) : nlohmann::json::array())
            << testCase.ruleId;
        EXPECT_EQ(match["premium"], testCase.premium) << testCase.ruleId;
        EXPECT_EQ(match["picky"], testCase.picky) << testCase.ruleId;

        nlohmann::json disabled = checkBody(testCase.text);
        disabled["disabledRules"] = {testCase.ruleId};
        EXPECT_TRUE(matchesOf(post(checkRoute, disabled).body, testCase.ruleId).empty()) << testCase.ruleId;
    }
    // Sorted by offset: a misspelling after a repeated word comes second.
    const Answer both = post(checkRoute, checkBody("It is is a tset."));
    ASSERT_EQ(both.body["matches"].size(), 2u);
    EXPECT_EQ(both.body["matches"][0]["ruleId"], "WORD_REPEAT_RULE");
    EXPECT_EQ(both.body["matches"][1]["ruleId"], "HUNSPELL_RULE_EN_US");
}

TEST_F(LocalBackendCheckTest, BadRequestsGetTheirStatusAndTheErrorBody) {
    const auto json = [](const QByteArray &body) { return body; };
    struct Case {
        const char *name;
        Answer answer;
        int status;
        const char *reason;
    };
    const Case cases[] = {
        {"malformed", post(checkRoute, json("{\"text\": ")), 400, "BadRequest"},
        {"invalid UTF-8", post(checkRoute, json("{\"text\":\"\xff\xfe\",\"language\":\"en-US\"}")), 400, "BadRequest"},
        {"no text", post(checkRoute, nlohmann::json{{"language", "en-US"}}), 400, "BadRequest"},
        {"too long", post(checkRoute, checkBody(std::string(100001, 'a'))), 413, "TextTooLong"},
        {"not JSON",
         send(checkRoute, "POST", checkBody("Hi.").dump().c_str(),
              {{QStringLiteral("Content-Type"), QStringLiteral("text/plain")}}),
         415, "UnsupportedMediaType"},
        {"no dictionary", post(checkRoute, checkBody("Hej.", "sv")), 422, "NoopLanguage"},
        {"unknown token", postAs(checkRoute, checkBody("Hi."), QStringLiteral("guess")), 401, "InvalidCredentials"},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(testCase.answer.status, testCase.status) << testCase.name;
        const nlohmann::json &body = testCase.answer.body;
        EXPECT_EQ(body["error"]["reason"], testCase.reason) << testCase.name << body.dump();
        EXPECT_TRUE(body["error"]["message"].is_string()) << testCase.name;
        EXPECT_TRUE(isTraceId(body["traceID"])) << testCase.name;
    }
    // Exactly the limit is checked; a known token is let through.
    EXPECT_EQ(post(checkRoute, checkBody(std::string(100000, 'a'))).status, 200);
    EXPECT_EQ(postAs(checkRoute, checkBody("Hi."), QStringLiteral("bob-token")).status, 200);
}

TEST_F(LocalBackendCheckTest, HealthSubscriptionRephraseAndAICommand) {
    const Answer health = send(QStringLiteral("v2/health"));
    EXPECT_EQ(health.body["status"], "ok");
    EXPECT_NE(std::find(health.body["languages"].begin(), health.body["languages"].end(), "de-DE"),
              health.body["languages"].end());

    const QString subscription = QStringLiteral("v2/subscription");
    EXPECT_EQ(post(subscription, nlohmann::json{{"userName", "ann@example.com"}, {"token", "ann-token"}}).body,
              nlohmann::json({{"premium", true}}));
    EXPECT_EQ(post(subscription, nlohmann::json{{"userName", "bob@example.com"}, {"token", "bob-token"}}).body,
              nlohmann::json({{"premium", false}}));
    EXPECT_EQ(post(subscription, nlohmann::json{{"userName", "bob@example.com"}, {"token", "ann-token"}}).status, 401);

    const Answer rephrased =
        post(QStringLiteral("v2/rephrase"),
             nlohmann::json{{"sentence", "We came in order to help."}, {"language", "en-US"}, {"inhouseOnly", true}});
    ASSERT_EQ(rephrased.body["rephrases"].size(), 1u) << rephrased.body.dump();
    const nlohmann::json &rephrase = rephrased.body["rephrases"][0];
    EXPECT_EQ(rephrase["text"], "We came to help.");
    EXPECT_EQ(rephrase["label"], "general-0");
    EXPECT_EQ(rephrase["origin"], "local");
    EXPECT_TRUE(rephrase["score"]["similarity"].is_number_integer());
    EXPECT_EQ(post(QStringLiteral("v2/rephrase"), nlohmann::json{{"sentence", "All is well."}, {"language", "en-US"}})
                  .body["rephrases"],
              nlohmann::json::array());

    EXPECT_EQ(post(QStringLiteral("v2/ai-command"), nlohmann::json::object()).body,
              nlohmann::json::parse(R"({"suggestions":[],"statusCode":501,"errorMessage":"not supported"})"));
}

// Without a token table every subscription is free and no token is refused.
class LocalBackendCheckWithoutAccountsTest : public LocalBackendTest {};

TEST_F(LocalBackendCheckWithoutAccountsTest, EveryoneIsFree) {
    EXPECT_EQ(post(QStringLiteral("v2/subscription"), nlohmann::json{{"userName", "x"}, {"token", "y"}}).body,
              nlohmann::json({{"premium", false}}));
    const Answer answer = send(checkRoute, "POST", checkBody("Hi.").dump().c_str(),
                               {{QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")},
                                {QStringLiteral("Authorization"), QStringLiteral("Bearer anything")}});
    EXPECT_EQ(answer.status, 200);
}
