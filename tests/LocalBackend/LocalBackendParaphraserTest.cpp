#include "LocalBackendTestSupport.h"

#include <string>

namespace {
const QString paraphraserRoute = QStringLiteral("api/paraphraser/rephrase");

nlohmann::json paraphraseBody(const std::string &text, const std::string &mode, const std::string &language = "en",
                              const std::string &region = "GB") {
    return {{"text", text},
            {"mode", mode},
            {"inputLanguage", language},
            {"regionalLanguage", region},
            {"isPremium", true},
            {"flip", "level0"},
            {"rephrase", 0}};
}

nlohmann::json beam(const std::string &text) { return {{"beam", text}, {"flippedBeam", nullptr}, {"origin", "local"}}; }
}  // namespace

class LocalBackendParaphraserTest : public LocalBackendTest {
protected:
    LocalBackendParaphraserTest()
        : LocalBackendTest({{"accounts", {{{"userName", "ada"}, {"token", "good-token"}, {"premium", true}}}}}) {}

    Answer postWithToken(const nlohmann::json &body, const QString &token) {
        return send(paraphraserRoute, "POST", QByteArray::fromStdString(body.dump()),
                    {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                     {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}});
    }
};

TEST_F(LocalBackendParaphraserTest, TheRewriteFixesTheTextAndWritesOutContractionsWhenFormal) {
    EXPECT_EQ(post(paraphraserRoute, paraphraseBody("It's a tset.", "standard")).body, beam("It's a test."));
    EXPECT_EQ(post(paraphraserRoute, paraphraseBody("It's a tset.", "formal")).body, beam("It is a test."));
    // Nothing to fix: the text as it stands.
    EXPECT_EQ(post(paraphraserRoute, paraphraseBody("All is well.", "fluency")).body, beam("All is well."));
    EXPECT_EQ(postWithToken(paraphraseBody("We can't stay.", "formal"), "good-token").body, beam("We cannot stay."));
}

TEST_F(LocalBackendParaphraserTest, BadRequestsAreRefused) {
    const Answer unknownMode = post(paraphraserRoute, paraphraseBody("Hi.", "poetic"));
    EXPECT_EQ(unknownMode.status, 400);
    EXPECT_EQ(unknownMode.body["error"]["reason"], "BadRequest") << unknownMode.body.dump();

    nlohmann::json extraKey = paraphraseBody("Hi.", "standard");
    extraKey["secret"] = 1;
    EXPECT_EQ(post(paraphraserRoute, extraKey).status, 400);
    nlohmann::json noIndex = paraphraseBody("Hi.", "standard");
    noIndex.erase("rephrase");
    EXPECT_EQ(post(paraphraserRoute, noIndex).status, 400);

    EXPECT_EQ(postWithToken(paraphraseBody("Hi.", "standard"), "stolen").status, 401);

    const Answer tooLong = post(paraphraserRoute, paraphraseBody(std::string(100001, 'a'), "standard"));
    EXPECT_EQ(tooLong.status, 413);
    EXPECT_EQ(tooLong.body["error"]["reason"], "TextTooLong");
}

TEST_F(LocalBackendParaphraserTest, TheEnginesRephraseOffersAFormalRewriteForAContraction) {
    const auto rephrases = [&](const std::string &sentence) {
        return post(QStringLiteral("v2/rephrase"), nlohmann::json{{"sentence", sentence}, {"language", "en-US"}})
            .body["rephrases"];
    };
    const nlohmann::json withContraction = rephrases("It's a tset.");
    ASSERT_EQ(withContraction.size(), 2u) << withContraction.dump();
    EXPECT_EQ(withContraction[0]["text"], "It's a test.");
    EXPECT_EQ(withContraction[0]["label"], "general-0");
    EXPECT_EQ(withContraction[1]["text"], "It is a test.");
    EXPECT_EQ(withContraction[1]["label"], "formality-0");

    const nlohmann::json onlyContraction = rephrases("It's fine.");
    ASSERT_EQ(onlyContraction.size(), 1u) << onlyContraction.dump();
    EXPECT_EQ(onlyContraction[0]["text"], "It is fine.");
    EXPECT_EQ(rephrases("This is a tset.").size(), 1u);
}

// Each sentence is rewritten in the language it is written in, or left as it stands: never
// word by word with another language's dictionary.
TEST_F(LocalBackendParaphraserTest, EachSentenceIsRewrittenOnlyInItsOwnLanguage) {
    struct Case {
        const char *name;
        std::string text;
        std::string mode;
        std::string language;
        std::string region;
        std::string beam;
    };
    const Case cases[] = {
        {"German in English", "I like it. Das ist ein sauberer Test.", "standard", "en", "GB",
         "I like it. Das ist ein sauberer Test."},
        {"English in German", "Das ist gut. The shop is closed today.", "standard", "de", "",
         "Das ist gut. The shop is closed today."},
        {"each fixed in its own", "This is a tset. Das ist ein Tset für dich.", "standard", "en", "US",
         "This is a test. Das ist ein Test für dich."},
        {"too short to tell, not English", "Danke. This is a tset.", "standard", "en", "GB", "Danke. This is a test."},
        {"no dictionary for it", "Tack så mycket för hjälpen.", "standard", "en", "GB", "Tack så mycket för hjälpen."},
        {"contractions of English only", "Es ist gut. We can't stay for the whole evening.", "formal", "de", "",
         "Es ist gut. We cannot stay for the whole evening."},
        {"too short to tell, not German", "Es ist gut. It's a test.", "formal", "de", "", "Es ist gut. It's a test."},
        {"no language given", "Der Fehlre ist hier.", "standard", "", "", "Der Fehler ist hier."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = post(paraphraserRoute, paraphraseBody(c.text, c.mode, c.language, c.region));
        EXPECT_EQ(answer.body, beam(c.beam)) << answer.body.dump();
    }
}

TEST_F(LocalBackendParaphraserTest, TheEnginesRephraseOffersNothingForAnotherLanguagesSentence) {
    const auto rephrases = [&](const std::string &sentence, const std::string &language) {
        return post(QStringLiteral("v2/rephrase"), nlohmann::json{{"sentence", sentence}, {"language", language}})
            .body["rephrases"];
    };
    EXPECT_EQ(rephrases("Das ist ein sauberer Test.", "en-US"), nlohmann::json::array());
    EXPECT_EQ(rephrases("The shop is closed today.", "de-DE"), nlohmann::json::array());
    const nlohmann::json german = rephrases("Das ist ein Tset für dich.", "en-US");
    ASSERT_EQ(german.size(), 1u) << german.dump();
    EXPECT_EQ(german[0]["text"], "Das ist ein Test für dich.");
}
