#include "LocalBackendTestSupport.h"

#include "LocalBackend/LanguageDetection.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/GenAIQuotaCheckEndpoint.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNServices/CorrinGenericAIToolEndpoint.h"
#include "TNServices/LanguageDetectionEndpoint.h"
#include "TNServices/MailSmartReplyAnalyzeEndpoint.h"
#include "TNServices/MailSmartReplyGenerateEndpoint.h"
#include "TNServices/MailSmartReplyGenerateSentimentReplies.h"
#include "TNServices/TranslationEndpoint.h"
#include "support/TemporaryXdgHome.h"

#include <QDir>
#include <QRegularExpression>

using namespace LocalBackend;
using namespace TNServices;
using namespace TNNetworking;
using TestSupport::runToCompletion;

namespace {

const auto desktop = TNBase::PlatformType::desktop;

}  // namespace

// The endpoints of the application against LocalBackend, through the real client.
class LocalBackendServicesTest : public LocalBackendTest {
protected:
    LocalBackendServicesTest()
        : LocalBackendTest(nlohmann::json::parse(
              R"({"services":{"dailyAICommands":7,"geoIpLanguages":["de","fr"],"geoIpCountry":"CH"}})")) {}

    void SetUp() override {
        LocalBackendTest::SetUp();
        client = HTTPNetworking::withAPICache(server.baseURL());
    }

    TemporaryXdgHome cacheHome{"XDG_CACHE_HOME"};
    std::unique_ptr<HTTPNetworking> client;
};

TEST(LocalBackendLanguageDetection, NamesTheLanguageOfCommonTexts) {
    const std::pair<const char *, const char *> examples[] = {
        {"Guten Morgen, wie geht es dir?", "de"},
        {"The quick brown fox jumps over the lazy dog.", "en"},
        {"Je voudrais une tasse de café, s'il vous plaît.", "fr"},
        {"¿Dónde está la estación de tren más cercana?", "es"},
        {"这是一个简单的中文句子，用来测试语言检测。", "zh"},
        {"", "un"},
        {"1234 5678", "un"},
    };
    for (const auto &[text, code] : examples)
        EXPECT_EQ(detectLanguageCode(text), code) << text;
}

TEST_F(LocalBackendServicesTest, DetectionIsAnsweredOnceAndThenFromTheCache) {
    const LanguageDetectionEndpoint endpoint({QStringLiteral("Guten Morgen, wie geht es dir?")}, desktop);
    EXPECT_EQ(runToCompletion(client->perform(endpoint)).first.data.language, QStringLiteral("de"));
    EXPECT_EQ(runToCompletion(client->perform(endpoint)).first.data.language, QStringLiteral("de"));

    EXPECT_EQ(server.requestCount("/api/utils/detect-language"), 1);
    const QStringList files = QDir(cacheHome.path() + QStringLiteral("/Orthova/TNAPICache")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}\\.json$")).match(files[0]).hasMatch())
        << files[0].toStdString();
}

TEST_F(LocalBackendServicesTest, TranslationMarksEachSentence) {
    const TranslationEndpoint endpoint({QStringLiteral("German"),
                                        QStringLiteral("English"),
                                        std::nullopt,
                                        std::nullopt,
                                        {QStringLiteral("Hallo"), QStringLiteral("Tschüss")}},
                                       desktop);
    const auto answer = runToCompletion(client->perform(endpoint)).first;
    ASSERT_EQ(answer.translatedPayload.size(), 2u);
    EXPECT_EQ(answer.translatedPayload[0].translation, QStringLiteral("Hallo"));
    EXPECT_EQ(answer.translatedPayload[1].translation, QStringLiteral("Tschüss"));
    EXPECT_EQ(answer.translatedPayload[1].text, QStringLiteral("Tschüss"));
    EXPECT_EQ(answer.targetLanguage, QStringLiteral("English"));
}

TEST_F(LocalBackendServicesTest, AIToolAnswersWithThePromptsLastParagraph) {
    const CorrinGenericAIToolEndpoint endpoint(
        {QStringLiteral("You are helpful.\nYou MUST respond in German.\n\nFix this.\n\nDas ist ein Test.\n"),
         {QStringLiteral("gemini-2.5-flash"), 0.7f}},
        desktop);
    const auto answer = runToCompletion(client->perform(endpoint)).first;
    EXPECT_EQ(answer.data, QStringLiteral("Das ist ein Test.\n"));
    runToCompletion(client->perform(endpoint));
    EXPECT_EQ(server.requestCount("/api/corrin/apps-generic-ai-tool/complete"), 2);
}

TEST_F(LocalBackendServicesTest, MailRoutesAnswerOneQuestionOneReplyAndThreeQuickReplies) {
    const struct {
        const char *name;
        QString thread;
        QStringList questions;
    } cases[] = {
        {"no question", "Hi,\nthe report is attached.\nBest, Ann\n", {}},
        {"one question, the quoted part left out",
         "Hi,\ncan we meet on Monday\nat 10? Thanks.\n\nOn Friday Ann wrote:\n> Is the room free?\n> Who comes?\n",
         {"Hi, can we meet on Monday at 10?"}},
        {"six questions, five kept",
         "Do you come? Is it far? Who drives? When do we start? Can I bring Tom? Is lunch included?",
         {"Do you come?", "Is it far?", "Who drives?", "When do we start?", "Can I bring Tom?"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto options =
            runToCompletion(client->perform(MailSmartReplyAnalyzeEndpoint({testCase.thread, {}, 10}, desktop)))
                .first.data;
        ASSERT_TRUE(options);
        QStringList questions;
        for (const auto &option : *options) {
            questions << option.question;
            EXPECT_EQ(option.optionA, QStringLiteral("Yes"));
            EXPECT_EQ(option.optionB, QStringLiteral("No"));
        }
        EXPECT_EQ(questions, testCase.questions);
    }

    const QString thread = cases[1].thread;
    const auto reply =
        runToCompletion(
            client->perform(MailSmartReplyGenerateEndpoint(
                {{thread, QStringLiteral("Q: Monday?\nA: Yes\n\nQ: Lunch?\nA: No"), QStringLiteral("Ann")}, 9},
                desktop)))
            .first.data;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->emailText,
              QStringLiteral("Hello,\n\nThank you for your message.\nYes (Monday?)\nNo (Lunch?)\n\nBest regards\nAnn"));
    const auto direct =
        runToCompletion(client->perform(MailSmartReplyGenerateEndpoint({{thread, QString()}, 9}, desktop))).first.data;
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->emailText, QStringLiteral("Hello,\n\nThank you for your message.\n\nBest regards"));

    const auto quickReplies =
        runToCompletion(client->perform(MailSmartReplyGenerateSentimentReplies({{thread}, 8}, desktop))).first.data;
    ASSERT_TRUE(quickReplies);
    EXPECT_EQ(quickReplies->size(), 3u);

    for (const auto &[path, body] :
         {std::pair{"api/corrin/mail-quick-reply/analyze",
                    nlohmann::json{{"content", thread.toStdString()}, {"variables", nlohmann::json::object()}}},
          std::pair{"api/corrin/mail-quick-reply/generate",
                    nlohmann::json{
                        {"variables", {{"emailThread", thread.toStdString()}, {"answersText", "Q: Monday?\nA: Yes"}}}}},
          std::pair{"api/corrin/mail-quick-reply/generate-sentiment-replies/",
                    nlohmann::json{{"variables", {{"emailThread", thread.toStdString()}}}}}}) {
        SCOPED_TRACE(path);
        const Answer answer = send(QString::fromLatin1(path), "POST", QByteArray::fromStdString(body.dump()),
                                   {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}});
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body.dump().find("[local]"), std::string::npos) << answer.body.dump();
    }
}

TEST_F(LocalBackendServicesTest, QuotaNeedsTheIdentityToken) {
    const auto answer = runToCompletion(client->perform(GenAIQuotaCheckEndpoint(QStringLiteral("t"), desktop))).first;
    EXPECT_EQ(answer.data.remaining.daily, 7);

    const Answer refused = send(QStringLiteral("api/quota/ai-command"));
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body.at("error").at("reason"), "InvalidCredentials");
}

TEST_F(LocalBackendServicesTest, SpamCheckAndGeoIpAnswer) {
    const Answer spamCheck = send(QStringLiteral("api/auth/spam-check"));
    EXPECT_EQ(spamCheck.status, 200);
    EXPECT_EQ(spamCheck.body, nlohmann::json::object());

    EXPECT_EQ(send(QStringLiteral("webextension/init")).body,
              nlohmann::json::parse(R"({"geoIpLanguages":["de","fr"],"geoIpCountry":"CH"})"));
}

// The services without any configured.
using LocalBackendDefaults = LocalBackendTest;

TEST_F(LocalBackendDefaults, GeoIpAnswersNothingByDefault) {
    const Answer geoIp = send(QStringLiteral("webextension/init"));
    EXPECT_EQ(geoIp.status, 200);
    EXPECT_EQ(geoIp.body, nlohmann::json::parse(R"({"geoIpLanguages":[],"geoIpCountry":null})"));
}
