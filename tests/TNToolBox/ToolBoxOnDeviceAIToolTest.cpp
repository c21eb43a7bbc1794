#include "TNToolBox/AppleFoundationAITool.h"
#include "TNToolBox/ToolBoxError.h"

#include "support/QStringPrinting.h"
#include "support/RunTask.h"
#include "support/ScriptedLanguageModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TNToolBox;
using TestSupport::runToCompletion;

namespace {

class ToolBoxOnDeviceAIToolTest : public testing::Test {
protected:
    std::shared_ptr<TestSupport::ScriptedLanguageModel> model = TestSupport::ScriptedLanguageModel::make();
    AppleFoundationAITool tool{std::nullopt, QStringLiteral("System."), Platform::SystemLanguageModel(model)};

    // The message of the run's ToolBoxError; a success fails the test.
    QString failureOf(const QString &prompt) {
        try {
            runToCompletion(tool.run(prompt, QStringLiteral("Text"), QStringLiteral("German")));
        } catch (const ToolBoxError &error) {
            return error.message();
        }
        ADD_FAILURE() << "the run succeeded";
        return {};
    }
};

}  // namespace

TEST_F(ToolBoxOnDeviceAIToolTest, SendsInstructionsAndTheLaidOutPrompt) {
    model->answers = {QStringLiteral(" Ich habe einen Apfel. ")};
    EXPECT_EQ(
        runToCompletion(tool.run(QStringLiteral("Fix."), QStringLiteral("I has a apple."), QStringLiteral("German"))),
        QStringLiteral(" Ich habe einen Apfel. "));

    ASSERT_EQ(model->requests.size(), 1);
    const auto &request = model->requests.constFirst();
    EXPECT_EQ(request.instructions,
              (QStringList{QStringLiteral("System.") + AppleFoundationAITool::promptStructureInstruction,
                           QStringLiteral("You MUST respond in German.")}));
    EXPECT_EQ(request.prompt, QStringLiteral("[Prompt:]\n```Fix.```\n\n[Text:]\nI has a apple."));
    EXPECT_EQ(request.options.temperature, std::nullopt);
    EXPECT_EQ(request.options.maximumResponseTokens, std::nullopt);
    EXPECT_EQ(AppleFoundationAITool::promptStructureInstruction.size(), 163);
}

TEST_F(ToolBoxOnDeviceAIToolTest, AReplacedSystemPromptIsStoredAsGiven) {
    EXPECT_TRUE(tool.systemPrompt().endsWith(AppleFoundationAITool::promptStructureInstruction));
    tool.setSystemPrompt(QStringLiteral("Other."));
    tool.setTemperature(0.2);
    runToCompletion(tool.run(QStringLiteral("Fix."), QString(), QStringLiteral("German")));
    EXPECT_EQ(model->requests.constFirst().instructions.constFirst(), QStringLiteral("Other."));
    EXPECT_EQ(model->requests.constFirst().options.temperature, 0.2);
}

TEST_F(ToolBoxOnDeviceAIToolTest, FailuresCarryTheirMessages) {
    model->answers = {std::make_exception_ptr(std::runtime_error("model busy"))};
    EXPECT_EQ(failureOf(QStringLiteral("Fix.")), QStringLiteral("[Foundation Model] ERROR: model busy"));
    EXPECT_EQ(failureOf(QString()), QStringLiteral("[Foundation Model] Prompt can not be empty."));
    model->scriptedAvailability = {false, Platform::SystemLanguageModel::UnavailableReason::modelNotReady};
    EXPECT_FALSE(tool.isAvailable());
    EXPECT_EQ(failureOf(QStringLiteral("Fix.")),
              QStringLiteral("Foundation Model is not available for the system:\nunavailable(modelNotReady)"));
    EXPECT_EQ(model->requests.size(), 1);
}

TEST_F(ToolBoxOnDeviceAIToolTest, LanguagesAreTheModelsAtEachRead) {
    model->languages = {QStringLiteral("en")};
    EXPECT_EQ(tool.supportedLanguageCodes(), QStringList{QStringLiteral("en")});
    model->languages.append(QStringLiteral("de"));
    EXPECT_EQ(tool.supportedLanguageCodes()->size(), 2);
    EXPECT_FALSE(tool.answersLocally());
}

TEST(ToolBoxSystemModelTest, ThisSystemHasNoModel) {
    AppleFoundationAITool tool{std::nullopt, QStringLiteral("System.")};
    EXPECT_FALSE(tool.isAvailable());
    EXPECT_EQ(tool.supportedLanguageCodes(), QStringList());
    try {
        runToCompletion(tool.run(QStringLiteral("Fix."), QStringLiteral("Text"), QStringLiteral("German")));
        ADD_FAILURE() << "the run succeeded";
    } catch (const ToolBoxError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Foundation Model is not available for the system:\nunavailable(deviceNotEligible)"));
    }
    EXPECT_EQ(Platform::availabilityDescription({true, {}}), QStringLiteral("available"));
}
