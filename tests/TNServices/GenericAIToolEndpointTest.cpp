#include "ServiceTestSupport.h"

#include "TNServices/CorrinGenericAIToolEndpoint.h"

using namespace TNServices;
using namespace TNNetworking;
using TestSupport::runToCompletion;
using Category = NetworkingError::Category;

namespace {

const std::string completePath = "/api/corrin/apps-generic-ai-tool/complete";

CorrinGenericAIToolEndpoint prompt(float temperature, std::optional<int> promptVersion = std::nullopt) {
    return CorrinGenericAIToolEndpoint(
        {QStringLiteral("Say hi"), {QStringLiteral("gemini-2.5-flash"), temperature}, promptVersion},
        TNBase::PlatformType::desktop);
}

}  // namespace

using GenericAIToolEndpointTest = ServiceTest;

TEST_F(GenericAIToolEndpointTest, BodyHoldsThePromptAndTheModelOnly) {
    server.script(completePath, {{200, {}, R"({"data":"hi","message":"ok","success":true,"statusCode":200})"}});

    const auto [answer, headers] = runToCompletion(client.perform(prompt(0.7f)));

    EXPECT_EQ(answer.data, QStringLiteral("hi"));
    EXPECT_EQ(answer.message, QStringLiteral("ok"));
    EXPECT_EQ(answer.success, true);
    EXPECT_EQ(answer.statusCode, 200);
    const auto request = onlyRequest();
    expectProductRequest(request, completePath);
    EXPECT_EQ(request.body, R"({"prompt":"Say hi","variables":{"modelName":"gemini-2.5-flash","temperature":0.7}})");
}

TEST_F(GenericAIToolEndpointTest, TemperaturesAreWrittenInTheirShortestForm) {
    server.script(completePath, {{200, {}, R"({"message":"ok"})"}});
    for (float temperature : {1.0f, 0.1f, 0.3f, 1.5f}) {
        runToCompletion(client.perform(prompt(temperature, 3)));
    }
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(
        bodyOf(received[0]),
        nlohmann::json::parse(
            R"({"prompt":"Say hi","variables":{"modelName":"gemini-2.5-flash","temperature":1},"promptVersion":3})"));
    EXPECT_NE(received[1].body.find("\"temperature\":0.1}"), std::string::npos) << received[1].body;
    EXPECT_NE(received[2].body.find("\"temperature\":0.3}"), std::string::npos) << received[2].body;
    EXPECT_NE(received[3].body.find("\"temperature\":1.5}"), std::string::npos) << received[3].body;
}

TEST_F(GenericAIToolEndpointTest, IdenticalCallsAreAllSent) {
    client.enableCache(std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("CorrinAPICache")),
                       CacheTimeToLive{3600});
    server.script(completePath, {{200, {}, R"({"data":"hi","message":"ok"})"}});
    runToCompletion(client.perform(prompt(1)));
    runToCompletion(client.perform(prompt(1)));
    EXPECT_EQ(server.count(completePath), 2);
}

TEST_F(GenericAIToolEndpointTest, DataIsOptionalAndMessageRequired) {
    for (const char *answer : {R"({"message":"ok"})", R"({"message":"ok","data":null,"extra":{}})"}) {
        server.script(completePath, {{200, {}, answer}});
        const auto [decoded, headers] = runToCompletion(client.perform(prompt(1)));
        EXPECT_EQ(decoded.data, std::nullopt) << answer;
    }
    server.script(completePath, {{200, {}, R"({"message":"ok","data":""})"}});
    EXPECT_EQ(runToCompletion(client.perform(prompt(1))).first.data, QString());

    for (const char *answer : {R"({"data":"hi"})", R"({"data":"hi","message":1})", R"({"data":2,"message":"ok"})",
                               R"({"message":"ok","success":"yes"})", R"({"message":"ok","statusCode":1.5})"}) {
        SCOPED_TRACE(answer);
        server.script(completePath, {{200, {}, answer}});
        EXPECT_EQ(failureOf(prompt(1)), Category::decodingFailed);
    }
}
