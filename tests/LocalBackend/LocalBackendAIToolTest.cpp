#include "LocalBackendTestSupport.h"

#include "LocalBackend/Checking/Corrections.h"
#include "LocalBackend/Checking/Utf8Text.h"
#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNServices/CorrinGenericAIToolEndpoint.h"
#include "TNToolBox/CorrinAITool.h"
#include "support/TemporaryXdgHome.h"

#include "support/QStringPrinting.h"

using namespace LocalBackend;
using TestSupport::runToCompletion;

namespace {

CheckMatch correction(std::int32_t offset, std::int32_t length, std::vector<std::string> replacements,
                      bool premium = false, bool picky = false) {
    CheckMatch match;
    match.offset = offset;
    match.length = length;
    match.replacements = std::move(replacements);
    match.premium = premium;
    match.picky = picky;
    return match;
}

CheckMatch uncertain(CheckMatch match) {
    match.certain = false;
    return match;
}

}  // namespace

TEST(LocalBackendAIToolCorrections, AppliesFirstReplacementsFromTheEnd) {
    const struct {
        const char *name;
        std::vector<CheckMatch> matches;
        const char *expected;
    } cases[] = {
        {"first replacement of each", {correction(0, 1, {"A", "X"}), correction(6, 3, {"cat"})}, "A big cat."},
        {"longer replacement keeps earlier offsets",
         {correction(0, 1, {"One"}), correction(2, 3, {"huge"})},
         "One huge dog."},
        {"no replacement, premium and picky are left",
         {correction(0, 1, {}), correction(2, 3, {"huge"}, true), correction(6, 3, {"cat"}, false, true)},
         "a big dog."},
        {"a match overlapping a later applied one is skipped",
         {correction(2, 5, {"tiny"}), correction(6, 3, {"cat"})},
         "a big cat."},
        {"an insertion at the end", {correction(10, 0, {"!"})}, "a big dog.!"},
        {"a match past the end is skipped", {correction(9, 5, {"?"})}, "a big dog."},
        {"an uncertain one is left", {uncertain(correction(6, 3, {"cat"}))}, "a big dog."},
    };
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8("a big dog.");
    for (const auto &testCase : cases)
        EXPECT_EQ(utf8(withCorrectionsApplied(text, testCase.matches)), testCase.expected) << testCase.name;
}

// The fix-grammar tool on the back-end client against LocalBackend, as the card runs it.
class LocalBackendAIToolTest : public LocalBackendTest {
protected:
    void SetUp() override {
        LocalBackendTest::SetUp();
        client = TNNetworking::HTTPNetworking::withAPICache(server.baseURL());
        const Orthova::ToolDefinition &definition = Orthova::fixGrammarCorrin();
        tool = std::make_unique<TNToolBox::CorrinAITool>(TNToolBox::CorrinAITool::ModelName::gpt_4_1, 0.4,
                                                         definition.aiTool->systemPrompt(), *client);
        prompt = definition.prompt;
    }

    QString fixed(const QString &text, const QString &language = QStringLiteral("English")) {
        return runToCompletion(tool->run(prompt, text, language));
    }

    TemporaryXdgHome cacheHome{"XDG_CACHE_HOME"};
    std::unique_ptr<TNNetworking::HTTPNetworking> client;
    std::unique_ptr<TNToolBox::CorrinAITool> tool;
    QString prompt;
};

TEST_F(LocalBackendAIToolTest, TheFixGrammarPromptGetsTheTextCorrectedByTheChecker) {
    EXPECT_TRUE(tool->answersLocally());
    // Casing, spelling and a double space: each match's first replacement; the paragraphs stay.
    EXPECT_EQ(fixed(QStringLiteral("this is a tset.\n\nIt works  well.")),
              QStringLiteral("This is a test.\n\nIt works well."));
    EXPECT_EQ(fixed(QString()), QString());

    const nlohmann::json body{
        {"prompt", tool->requestPrompt(prompt, QStringLiteral("a tset"), QStringLiteral("English")).toStdString()},
        {"variables", {{"modelName", "gpt-4.1"}, {"temperature", 0.4}}}};
    EXPECT_EQ(post(QStringLiteral("api/corrin/apps-generic-ai-tool/complete"), body).body,
              nlohmann::json::parse(
                  R"({"data":"A test","success":true,"statusCode":200,)"
                  R"("message":"local result: spelling and grammar rules on this computer, no language model"})"));
}

TEST_F(LocalBackendAIToolTest, TheLanguageNameChoosesTheDictionary) {
    const QString german = QStringLiteral("Das Haus ist schön.");
    EXPECT_EQ(fixed(german, QStringLiteral("German")), german);
    EXPECT_NE(fixed(german, QStringLiteral("English")), german);  // English takes the words for misspellings
}

TEST_F(LocalBackendAIToolTest, AFreePromptGetsItsLastParagraphUnmarked) {
    const TNServices::CorrinGenericAIToolEndpoint endpoint(
        {QStringLiteral("Say something.\n\nthis is a tset."), {QStringLiteral("gpt-4.1"), 1.0f}},
        TNBase::PlatformType::desktop);
    const auto answer = runToCompletion(client->perform(endpoint, true)).first;
    EXPECT_EQ(answer.data, QStringLiteral("this is a tset."));
    EXPECT_EQ(answer.message, QStringLiteral("answered on this computer"));
}
