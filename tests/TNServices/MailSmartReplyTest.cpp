#include "ServiceTestSupport.h"

#include "TNServices/MailSmartReplyAnalyzeEndpoint.h"
#include "TNServices/MailSmartReplyAnswers.h"
#include "TNServices/MailSmartReplyGenerateEndpoint.h"
#include "TNServices/MailSmartReplyGenerateSentimentReplies.h"

#include <QSet>

using namespace TNServices;
using namespace TNNetworking;
using TestSupport::runToCompletion;
using Category = NetworkingError::Category;

namespace {

const std::string analyzePath = "/api/corrin/mail-quick-reply/analyze";
const std::string generatePath = "/api/corrin/mail-quick-reply/generate";
const std::string sentimentPath = "/api/corrin/mail-quick-reply/generate-sentiment-replies/";

const QString thread = QStringLiteral("Can we meet on Monday?");

MailSmartReplyGenerateEndpoint generation(std::optional<QString> sender = std::nullopt) {
    return MailSmartReplyGenerateEndpoint({{thread, QStringLiteral("Q: Monday?\nA: Yes"), sender}, 9},
                                          TNBase::PlatformType::desktop);
}

}  // namespace

using MailSmartReplyTest = ServiceTest;

TEST_F(MailSmartReplyTest, GenerationBodyWithoutOptionalFields) {
    server.script(generatePath, {{200, {}, R"({"data":{"title":"t","summary":"s","emailText":"e"},"message":"ok"})"}});

    const auto [answer, headers] = runToCompletion(client.perform(generation()));

    ASSERT_TRUE(answer.data);
    EXPECT_EQ(*answer.data, (MailSmartReplyResponse{"t", "s", "e"}));
    const auto request = onlyRequest();
    expectProductRequest(request, generatePath);
    EXPECT_EQ(bodyOf(request), nlohmann::json::parse(R"({"promptVersion":9,"variables":{
        "answersText":"Q: Monday?\nA: Yes","emailThread":"Can we meet on Monday?"}})"));
}

TEST_F(MailSmartReplyTest, AnalysisCarriesTheThreadBesideItsVariables) {
    server.script(
        analyzePath,
        {{200, {}, R"({"data":[{"question":"Monday?","optionA":"Yes","optionB":"No","x":1}],"message":"ok"})"}});
    MailSmartReplyAnalyzeEndpoint endpoint({thread, {QStringLiteral("Ann"), std::nullopt, QStringLiteral("English")}},
                                           TNBase::PlatformType::macOS);

    const auto [answer, headers] = runToCompletion(client.perform(endpoint));

    ASSERT_TRUE(answer.data);
    ASSERT_EQ(answer.data->size(), 1u);
    EXPECT_EQ(answer.data->at(0).optionB, QStringLiteral("No"));
    const auto request = onlyRequest();
    expectProductRequest(request, analyzePath, "macos-app");
    EXPECT_EQ(bodyOf(request), nlohmann::json::parse(R"({"content":"Can we meet on Monday?",
        "variables":{"sender":"Ann","uiLanguage":"English"}})"));
}

TEST_F(MailSmartReplyTest, QuickRepliesGoToThePathWithItsTrailingSlash) {
    server.script(sentimentPath, {{200, {}, R"({"data":[{"title":"a","summary":"b","emailText":"c"},
        {"title":"d","summary":"e","emailText":"f"}],"message":"ok","success":true})"}});
    MailSmartReplyGenerateSentimentReplies endpoint(
        {{thread, std::nullopt, QStringLiteral("Bo, Cy"), std::nullopt, QStringLiteral("German")}, 8},
        TNBase::PlatformType::desktop);
    EXPECT_EQ(endpoint.path(), QStringLiteral("api/corrin/mail-quick-reply/generate-sentiment-replies/"));

    const auto [answer, headers] = runToCompletion(client.perform(endpoint));

    ASSERT_TRUE(answer.data);
    EXPECT_EQ(answer.data->size(), 2u);
    const auto request = onlyRequest();
    expectProductRequest(request, sentimentPath);
    EXPECT_EQ(bodyOf(request), nlohmann::json::parse(R"({"promptVersion":8,"variables":{
        "emailThread":"Can we meet on Monday?","recipients":"Bo, Cy","emailLanguage":"German"}})"));
}

TEST_F(MailSmartReplyTest, IdenticalCallsAreAllSentAndNeverCached) {
    client.enableCache(std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("CorrinAPICache")),
                       CacheTimeToLive{3600});
    server.script(generatePath, {{200, {}, R"({"message":"ok"})"}});
    EXPECT_EQ(generation().cacheTTL(), CacheTimeToLive::zero);
    runToCompletion(client.perform(generation()));
    runToCompletion(client.perform(generation()));
    EXPECT_EQ(server.count(generatePath), 2);
}

TEST_F(MailSmartReplyTest, DataIsOptionalAndEveryListedMemberRequired) {
    const MailSmartReplyAnalyzeEndpoint analysis({thread, {}}, TNBase::PlatformType::desktop);
    server.script(analyzePath, {{200, {}, R"({"data":[],"message":"ok"})"}});
    const auto empty = runToCompletion(client.perform(analysis)).first.data;
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    for (const char *answer : {R"({"message":"ok"})", R"({"message":"ok","data":null})"}) {
        server.script(analyzePath, {{200, {}, answer}});
        EXPECT_FALSE(runToCompletion(client.perform(analysis)).first.data) << answer;
    }

    for (const char *answer : {R"({"data":[]})", R"({"data":[{"question":"q","optionA":"a"}],"message":"ok"})",
                               R"({"data":[{"question":"q","optionA":"a","optionB":null}],"message":"ok"})",
                               R"({"data":{"question":"q","optionA":"a","optionB":"b"},"message":"ok"})"}) {
        SCOPED_TRACE(answer);
        server.script(analyzePath, {{200, {}, answer}});
        EXPECT_EQ(failureOf(analysis), Category::decodingFailed);
    }
    for (const char *answer : {R"({"data":{"title":"t","summary":"s"},"message":"ok"})",
                               R"({"data":{"title":"t","summary":"s","emailText":"e"}})",
                               R"({"data":[{"title":"t","summary":"s","emailText":"e"}],"message":"ok"})"}) {
        SCOPED_TRACE(answer);
        server.script(generatePath, {{200, {}, answer}});
        EXPECT_EQ(failureOf(generation()), Category::decodingFailed);
    }
}

TEST(MailSmartReplyRecords, AnswerOptionsCompareTheirIdsToo) {
    const QUuid id = QUuid::createUuid();
    const MailSmartReplyAnswerOptions options{"Monday?", "Yes", "No", id};
    EXPECT_EQ(options, (MailSmartReplyAnswerOptions{"Monday?", "Yes", "No", id}));
    EXPECT_NE(options, (MailSmartReplyAnswerOptions{"Monday?", "Yes", "No", QUuid::createUuid()}));
    EXPECT_NE(options, (MailSmartReplyAnswerOptions{"Monday?", "Yes", "Maybe", id}));
}

TEST(MailSmartReplyRecords, SelectedAnswerTextForm) {
    EXPECT_EQ((MailSmartReplySelectedAnswer{"Monday?", "Yes"}).description(), QStringLiteral("Q: Monday?\nA: Yes"));
    EXPECT_EQ(MailSmartReplySelectedAnswer{}.description(), QStringLiteral("Q: \nA: "));
}

TEST(MailSmartReplyRecords, RepliesAreEqualAndHashedByTheirThreeTexts) {
    const MailSmartReplyResponse reply{"t", "s", "e"};
    EXPECT_EQ(reply, (MailSmartReplyResponse{"t", "s", "e"}));
    EXPECT_NE(reply, (MailSmartReplyResponse{"t", "s", "f"}));
    EXPECT_EQ(QSet<MailSmartReplyResponse>({reply, {"t", "s", "e"}, {"s", "t", "e"}}).size(), 2);
}
