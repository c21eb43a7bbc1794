#include "Platform/Json/DecodingError.h"
#include "TNNetworking/GenAIQuotaCheckEndpoint.h"
#include "TNNetworking/HTTPNetworking.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

using namespace TNNetworking;
using TestSupport::runToCompletion;
using TestSupport::ScriptedServer;

namespace {

const std::string quotaPath = "/api/quota/ai-command";

}  // namespace

class GenAIQuotaCheckEndpointTest : public testing::Test {
protected:
    ScriptedServer server;
    HTTPNetworking client{server.baseURL()};
};

TEST_F(GenAIQuotaCheckEndpointTest, GetsTheDailyCountWithTheIdentityToken) {
    server.script(quotaPath, {{200, {}, R"({"status":200,"data":{"remaining":{"daily":5,"x":1},"y":2},"z":3})"}});

    const auto [answer, headers] = runToCompletion(
        client.perform(GenAIQuotaCheckEndpoint(QStringLiteral("token-1"), TNBase::PlatformType::macOS)));

    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.data.remaining.daily, 5);
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, quotaPath);
    EXPECT_TRUE(request.body.empty());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("useridtoken"), "token-1");
    EXPECT_EQ(request.header("platform-type"), "macos-app");
    EXPECT_EQ(request.header("tn-product"), "PARAPHRASER");
}

TEST_F(GenAIQuotaCheckEndpointTest, MissingOrMistypedMembersFailToDecode) {
    for (const char *answer :
         {R"({"status":200,"data":{"remaining":{"daily":"5"}}})",
          R"({"status":200,"data":{"remaining":{"daily":5.5}}})",
          R"({"status":200,"data":{"remaining":{"daily":true}}})", R"({"status":200,"data":{"remaining":{}}})",
          R"({"status":200,"data":{}})", R"({"status":200})", R"({"data":{"remaining":{"daily":5}}})",
          R"({"status":200,"data":{"remaining":null}})"}) {
        SCOPED_TRACE(answer);
        server.script(quotaPath, {{200, {}, answer}});
        try {
            runToCompletion(
                client.perform(GenAIQuotaCheckEndpoint(QStringLiteral("t"), TNBase::PlatformType::desktop)));
            ADD_FAILURE() << "decoded";
        } catch (const NetworkingError &error) {
            EXPECT_EQ(error.category(), NetworkingError::Category::decodingFailed);
        }
    }
}

TEST(GenAIQuotaCheckEndpointRecords, PayloadIsWrittenBackWithTheSameKeys) {
    const nlohmann::json written = GenAIQuotaCheckEndpoint::ResponseData::DataPayload{{7}};
    EXPECT_EQ(written, nlohmann::json::parse(R"({"remaining":{"daily":7}})"));
    EXPECT_EQ(written.get<GenAIQuotaCheckEndpoint::ResponseData::DataPayload>().remaining.daily, 7);
}
