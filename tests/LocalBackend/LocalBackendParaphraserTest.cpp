#include "LocalBackendTestSupport.h"

#include <string>

namespace {
const QString paraphraserRoute = QStringLiteral("api/paraphraser/rephrase");

nlohmann::json paraphraseBody(const std::string &text, const std::string &mode) {
    return {{"text", text},      {"mode", mode},     {"inputLanguage", "en"}, {"regionalLanguage", "GB"},
            {"isPremium", true}, {"flip", "level0"}, {"rephrase", 0}};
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
