#include "../TNServices/ServiceTestSupport.h"

#include "Platform/Errors/PlatformErrorBridge.h"
#include "TNToolBox/CorrinAITool.h"
#include "TNToolBox/ToolBoxError.h"

#include "support/QStringPrinting.h"

using namespace TNToolBox;
using namespace TNNetworking;
using TestSupport::runToCompletion;
using Category = NetworkingError::Category;

namespace {

const std::string toolBoxCompletePath = "/api/corrin/apps-generic-ai-tool/complete";

class ToolBoxCorrinAIToolTest : public ServiceTest {
protected:
    CorrinAITool tool{CorrinAITool::ModelName::gpt_4_1, 0.4, QStringLiteral("System."), client};

    QString run(const QString &prompt = QStringLiteral("Fix."), const QString &text = QStringLiteral("I has.")) {
        return runToCompletion(tool.run(prompt, text, QStringLiteral("German")));
    }
};

}  // namespace

TEST_F(ToolBoxCorrinAIToolTest, ComposesThePromptFromItsParts) {
    EXPECT_EQ(tool.requestPrompt(QStringLiteral("Fix it."), QStringLiteral("I has a apple."), QStringLiteral("German")),
              QStringLiteral("System.\nYou MUST respond in German.\n\nFix it.\n\nI has a apple."));
}

TEST_F(ToolBoxCorrinAIToolTest, SendsTheModelAndTemperatureWithoutPromptVersion) {
    server.script(toolBoxCompletePath, {{200, {}, R"({"data":"fixed","message":"ok"})"}});

    EXPECT_EQ(run(), QStringLiteral("fixed"));
    EXPECT_EQ(run(QStringLiteral("Fix."), QString()), QStringLiteral("fixed"));  // an empty text is sent too

    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    expectProductRequest(received[0], toolBoxCompletePath);
    EXPECT_EQ(bodyOf(received[0]),
              nlohmann::json::parse(R"({"prompt":"System.\nYou MUST respond in German.\n\nFix.\n\nI has.",)"
                                    R"("variables":{"modelName":"gpt-4.1","temperature":0.4}})"));
    EXPECT_EQ(bodyOf(received[1])["prompt"], "System.\nYou MUST respond in German.\n\nFix.\n\n");
}

TEST_F(ToolBoxCorrinAIToolTest, AnAbsentTemperatureIsSentAsOne) {
    server.script(toolBoxCompletePath, {{200, {}, R"({"data":"fixed","message":"ok"})"}});
    tool.setTemperature(std::nullopt);
    run();
    EXPECT_EQ(bodyOf(onlyRequest())["variables"]["temperature"], 1);
}

TEST_F(ToolBoxCorrinAIToolTest, RepliesBecomeAnswersOrErrors) {
    struct Case {
        const char *name;
        TestSupport::ScriptedServer::Reply reply;
        std::optional<QString> answer;
        std::optional<Category> failure;
    };
    const std::vector<Case> cases{
        {"data", {200, {}, R"({"data":"Ich habe.","message":"ok"})"}, QStringLiteral("Ich habe."), {}},
        {"empty data", {200, {}, R"({"data":"","message":"ok"})"}, QString(), {}},
        {"null data", {200, {}, R"({"data":null,"message":"ok"})"}, {}, Category::emptyResponse},
        {"missing data", {200, {}, R"({"message":"ok"})"}, {}, Category::emptyResponse},
        {"no message", {200, {}, R"({"data":"x"})"}, {}, Category::decodingFailed},
        {"server error", {500, {}, R"({"message":"boom"})"}, {}, Category::invalidStatusCode},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        server.script(toolBoxCompletePath, {testCase.reply});
        try {
            const QString answer = run();
            EXPECT_EQ(std::optional(answer), testCase.answer);
        } catch (const NetworkingError &error) {
            EXPECT_EQ(std::optional(error.category()), testCase.failure);
            if (error.category() == Category::emptyResponse) {
                EXPECT_FALSE(error.code() || error.message() || error.traceID() || error.receivedData() ||
                             error.response() || error.underlyingError());
            }
        }
    }
}

TEST_F(ToolBoxCorrinAIToolTest, AnEmptyPromptFailsBeforeAnyRequest) {
    try {
        run(QString());
        ADD_FAILURE() << "the run succeeded";
    } catch (const ToolBoxError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("[Corrin Model] Prompt can not be empty"));
        EXPECT_EQ(Platform::bridgedPlatformError(error).domain(), QStringLiteral("TNToolBox.ToolBoxError"));
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(ToolBoxCorrinModelNameTest, ParsesExactlyTheRawValues) {
    EXPECT_EQ(CorrinAITool::ModelName::allCases().size(), 16);
    for (const auto &name : CorrinAITool::ModelName::allCases())
        EXPECT_EQ(CorrinAITool::ModelName::fromRawValue(name.rawValue()), name);
    EXPECT_EQ(CorrinAITool::ModelName(CorrinAITool::ModelName::us_amazon_nova_lite_v1).rawValue(),
              QStringLiteral("us.amazon.nova.lite-v1:0"));
    for (const char16_t *other : {u"GPT-4.1", u"gpt-4.1 ", u"", u"gpt-4"})
        EXPECT_EQ(CorrinAITool::ModelName::fromRawValue(QStringView(other)), std::nullopt);
}

TEST(ToolBoxCorrinLocalTest, AnswersLocallyOnlyOverThisComputer) {
    for (const auto &[address, local] :
         std::vector<std::pair<const char *, bool>>{{"http://127.0.0.1:8080/", true},
                                                    {"http://localhost:9000/", true},
                                                    {"http://[::1]:9000/", true},
                                                    {"https://ai.example.com/", false}}) {
        HTTPNetworking client{QUrl(QString::fromLatin1(address))};
        EXPECT_EQ(CorrinAITool(CorrinAITool::ModelName::gpt_4_1, 0.4, QString(), client).answersLocally(), local)
            << address;
    }
}
