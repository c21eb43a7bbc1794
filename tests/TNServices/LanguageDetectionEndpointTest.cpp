#include "ServiceTestSupport.h"

#include "TNServices/LanguageDetectionEndpoint.h"

#include <QDir>

using namespace TNServices;
using namespace TNNetworking;
using TestSupport::runToCompletion;
using Category = NetworkingError::Category;

namespace {

const std::string detectPath = "/api/utils/detect-language";

LanguageDetectionEndpoint detection(const QString &text,
                                    TNBase::PlatformType platform = TNBase::PlatformType::desktop) {
    return LanguageDetectionEndpoint({text}, platform);
}

}  // namespace

using LanguageDetectionEndpointTest = ServiceTest;

TEST_F(LanguageDetectionEndpointTest, SendsTheTextAloneWithTheProductHeaders) {
    server.script(detectPath, {{200, {}, R"({"status":200,"data":{"language":"de","extra":1},"more":[]})"}});

    const auto [answer, headers] = runToCompletion(client.perform(detection(QStringLiteral("Guten Morgen"))));

    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.data.language, QStringLiteral("de"));
    const auto request = onlyRequest();
    expectProductRequest(request, detectPath);
    EXPECT_EQ(bodyOf(request), nlohmann::json({{"text", "Guten Morgen"}}));
}

TEST_F(LanguageDetectionEndpointTest, EndpointRecordsItsPathLifetimeAndPlatform) {
    LanguageDetectionEndpoint endpoint = detection(QStringLiteral("x"), TNBase::PlatformType::macOS);
    EXPECT_EQ(endpoint.path(), QStringLiteral("api/utils/detect-language"));
    EXPECT_EQ(endpoint.cacheTTL(), CacheTimeToLive{259200});
    EXPECT_EQ(endpoint.platform(), TNBase::PlatformType::macOS);
    endpoint.setCacheTTL(std::nullopt);
    EXPECT_EQ(endpoint.cacheTTL(), std::nullopt);

    server.script(detectPath, {{200, {}, R"({"status":200,"data":{"language":"en"}})"}});
    runToCompletion(client.perform(detection(QStringLiteral("x"), TNBase::PlatformType::ios)));
    EXPECT_EQ(onlyRequest().header("platform-type"), "ios-app");
}

TEST_F(LanguageDetectionEndpointTest, IdenticalDetectionsSendOneRequestForThreeDays) {
    server.script(detectPath, {{200, {}, R"({"status":200,"data":{"language":"de"}})"}});

    runToCompletion(client.perform(detection(QStringLiteral("Hallo"))));
    const auto [again, headers] = runToCompletion(client.perform(detection(QStringLiteral("Hallo"))));
    EXPECT_EQ(again.data.language, QStringLiteral("de"));
    EXPECT_EQ(server.count(detectPath), 1);

    runToCompletion(client.perform(detection(QStringLiteral("Hallo Welt"))));
    EXPECT_EQ(server.count(detectPath), 2);
    EXPECT_EQ(QDir(cacheHome.path() + QStringLiteral("/Orthova/TNAPICache")).entryList(QDir::Files).size(), 2);
}

TEST_F(LanguageDetectionEndpointTest, IncompleteAnswersFailToDecodeAndAreNotCached) {
    const std::vector<std::string> answers = {
        R"({"data":{"language":"de"}})",                 // no status
        R"({"status":"200","data":{"language":"de"}})",  // status of another kind
        R"({"status":200.5,"data":{"language":"de"}})",  // not an integer
        R"({"status":true,"data":{"language":"de"}})",   // not an integer either
        R"({"status":200})",                             // no data
        R"({"status":200,"data":null})",                 // null data
        R"({"status":200,"data":{}})",                   // no language
        R"({"status":200,"data":{"language":null}})",    // null language
        R"({"status":200,"data":{"language":["de"]}})",  // language of another kind
    };
    for (const std::string &answer : answers) {
        SCOPED_TRACE(answer);
        const std::string path = detectPath;
        server.script(path, {{200, {}, answer}});
        const int before = server.count(path);
        EXPECT_EQ(failureOf(detection(QStringLiteral("same text"))), Category::decodingFailed);
        EXPECT_EQ(failureOf(detection(QStringLiteral("same text"))), Category::decodingFailed);
        EXPECT_EQ(server.count(path), before + 2);
    }
}
