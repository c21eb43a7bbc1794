#include "ServiceTestSupport.h"

#include "TNServices/TranslatedText.h"
#include "TNServices/TranslationEndpoint.h"

#include <QSet>

using namespace TNServices;
using namespace TNNetworking;
using TestSupport::runToCompletion;
using Category = NetworkingError::Category;

namespace {

const std::string translatePath = "/api/utils/translate";

TranslationEndpoint translation(QStringList sentences, std::optional<QString> left = std::nullopt,
                                std::optional<QString> right = std::nullopt,
                                const QString &target = QStringLiteral("English")) {
    return TranslationEndpoint(
        {QStringLiteral("German"), target, std::move(left), std::move(right), std::move(sentences)},
        TNBase::PlatformType::desktop);
}

const std::string oneSentence =
    R"({"data":{"translatedSentences":[{"text":"Hallo","translation":"Hello","x":0}],"sourceLang":"German","targetLang":"English"}})";

}  // namespace

using TranslationEndpointTest = ServiceTest;

TEST_F(TranslationEndpointTest, ContextsAreAlwaysWritten) {
    server.script(translatePath, {{200, {}, oneSentence}});

    const auto [answer, headers] = runToCompletion(client.perform(translation({QStringLiteral("Hallo")})));

    const auto request = onlyRequest();
    expectProductRequest(request, translatePath);
    EXPECT_EQ(bodyOf(request), nlohmann::json::parse(R"({"sourceLang":"German","targetLang":"English",
        "leftContext":"","rightContext":"","sentences":["Hallo"]})"));
    ASSERT_EQ(answer.translatedPayload.size(), 1u);
    EXPECT_EQ(answer.translatedPayload[0],
              (TranslationEndpoint::ResponseData::TranslatedTextPayload{"Hallo", "Hello"}));
    EXPECT_EQ(answer.sourceLanguage, QStringLiteral("German"));
    EXPECT_EQ(answer.targetLanguage, QStringLiteral("English"));
}

TEST_F(TranslationEndpointTest, OtherLanguagesOrContextsAreOtherRequests) {
    server.script(translatePath, {{200, {}, oneSentence}});

    runToCompletion(client.perform(translation({QStringLiteral("Hallo")})));
    runToCompletion(client.perform(translation({QStringLiteral("Hallo")}, QString())));  // "" is no context
    EXPECT_EQ(server.count(translatePath), 1);
    runToCompletion(client.perform(translation({QStringLiteral("Hallo")}, QStringLiteral("Vorher"))));
    runToCompletion(client.perform(translation({QStringLiteral("Hallo")}, std::nullopt, QStringLiteral("Danach"))));
    runToCompletion(client.perform(translation({QStringLiteral("Hallo")}, std::nullopt, std::nullopt, "French")));
    EXPECT_EQ(server.count(translatePath), 4);
}

TEST_F(TranslationEndpointTest, AnEmptyListDecodesAndIncompleteAnswersFailAsAWhole) {
    server.script(translatePath,
                  {{200, {}, R"({"data":{"translatedSentences":[],"sourceLang":"a","targetLang":"b"}})"}});
    const auto [empty, headers] = runToCompletion(client.perform(translation({QStringLiteral("none")})));
    EXPECT_TRUE(empty.translatedPayload.empty());

    const std::vector<std::string> answers = {
        R"({"translatedSentences":[],"sourceLang":"a","targetLang":"b"})",
        R"({"data":[]})",
        R"({"data":{"translatedSentences":[{"text":"Hallo","translation":"Hello"}],"sourceLang":"German"}})",
        R"({"data":{"translatedSentences":[{"text":"Hallo"}],"sourceLang":"German","targetLang":"English"}})",
        R"({"data":{"translatedSentences":[{"text":"a","translation":"b"},{"text":"c","translation":1}],"sourceLang":"x","targetLang":"y"}})",
        R"({"data":{"translatedSentences":null,"sourceLang":"German","targetLang":"English"}})",
    };
    int sentence = 0;
    for (const std::string &answer : answers) {
        SCOPED_TRACE(answer);
        server.script(translatePath, {{200, {}, answer}});
        EXPECT_EQ(failureOf(translation({QString::number(++sentence)})), Category::decodingFailed);
    }
}

TEST(TranslatedText, EqualityIgnoresTheListIdentity) {
    const QUuid submission = QUuid::createUuid();
    const TranslatedText first(QStringLiteral("Hallo"), QStringLiteral("Hello"), submission);
    const TranslatedText second(QStringLiteral("Hallo"), QStringLiteral("Hello"), submission);

    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_EQ(first.id(), first.id());
    EXPECT_NE(first.id(), second.id());
    EXPECT_NE(first, TranslatedText(QStringLiteral("Hallo"), QStringLiteral("Hello"), QUuid::createUuid()));
    EXPECT_EQ(QSet<TranslatedText>({first, second}).size(), 1);
}

TEST(TranslatedText, DecodesAllThreeMembers) {
    const auto decoded =
        nlohmann::json::parse(R"({"text":"a","translation":"b","submissionId":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})")
            .get<TranslatedText>();
    EXPECT_EQ(decoded,
              TranslatedText("a", "b", QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"))));

    for (const char *broken :
         {R"({"text":"a","translation":"b"})", R"({"text":"a","translation":"b","submissionId":"x"})",
          R"({"text":"a","submissionId":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(nlohmann::json::parse(broken).get<TranslatedText>(), Platform::DecodingError);
    }
}
