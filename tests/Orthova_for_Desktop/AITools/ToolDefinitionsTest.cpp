#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "TNToolBox/AppleFoundationAITool.h"
#include "TNToolBox/CorrinAITool.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace Orthova;

TEST(ToolDefinitions, TheTwoVariantsDifferOnlyInTheirTool) {
    const ToolDefinition &onDevice = fixGrammarOnDevice();
    const ToolDefinition &corrin = fixGrammarCorrin();
    EXPECT_EQ(onDevice, corrin);
    EXPECT_NE(onDevice, ToolDefinition{QStringLiteral("tone")});
    EXPECT_EQ(&fixGrammarCorrin(), &corrin);
    for (const ToolDefinition *definition : {&onDevice, &corrin}) {
        EXPECT_EQ(definition->id, QStringLiteral("fix-grammar"));
        EXPECT_EQ(definition->localizedTitle, LocalizedText::AiToolsTitleFixGrammar());
        EXPECT_EQ(definition->icon, Images::iconSparkle());
        EXPECT_TRUE(definition->isDiffable);
        EXPECT_EQ(definition->prompt, QStringLiteral("Rewrite the following text to correct all grammar, spelling, "
                                                     "capitalization (sentence case), and punctuation errors."));
    }
    const auto *corrinTool = dynamic_cast<const TNToolBox::CorrinAITool *>(corrin.aiTool.get());
    ASSERT_NE(corrinTool, nullptr);
    EXPECT_EQ(corrinTool->modelName(), TNToolBox::CorrinAITool::ModelName::gpt_4_1);
    EXPECT_EQ(corrinTool->temperature(), 0.4);
    EXPECT_EQ(corrinTool->systemPrompt(), fixGrammarSystemPrompt);
    ASSERT_NE(dynamic_cast<const TNToolBox::AppleFoundationAITool *>(onDevice.aiTool.get()), nullptr);
    EXPECT_EQ(onDevice.aiTool->temperature(), std::nullopt);
    EXPECT_EQ(onDevice.aiTool->systemPrompt(),
              fixGrammarSystemPrompt + TNToolBox::AppleFoundationAITool::promptStructureInstruction);
}

TEST(ToolDefinitions, TheSystemPromptIsExact) {
    EXPECT_EQ(fixGrammarSystemPrompt.size(), 476);
    EXPECT_EQ(fixGrammarSystemPrompt.count(QChar(0x2019)), 2);
    EXPECT_EQ(fixGrammarSystemPrompt.count(u'\''), 1);
    EXPECT_TRUE(fixGrammarSystemPrompt.contains(QStringLiteral("user's content!")));
    EXPECT_EQ(fixGrammarSystemPrompt.count(u'\n'), 5);
    EXPECT_FALSE(fixGrammarSystemPrompt.endsWith(u'\n'));
    for (const QString &line : fixGrammarSystemPrompt.split(u'\n'))
        EXPECT_TRUE(line.startsWith(QStringLiteral("    ")) && !line.startsWith(QStringLiteral("     ")))
            << line.toStdString();
}

TEST(ToolDefinitions, TheMenuOffersTheOnDeviceToolOnlyWhereItRuns) {
    using Reason = Platform::SystemLanguageModel::UnavailableReason;
    OperatingSystemFacts older;
    OperatingSystemFacts macOS26;
    macOS26.isMacOS26OrLater = true;
    struct Case {
        const OperatingSystemFacts *facts;
        Platform::SystemLanguageModel::Availability availability;
        bool offersNothing;
    };
    // The on-device tool answers the running model's availability, which is none here.
    for (const Case &check :
         {Case{&older, {true, {}}, false}, Case{&older, {false, Reason::modelNotReady}, false},
          Case{&macOS26, {false, Reason::appleIntelligenceNotEnabled}, false}, Case{&macOS26, {true, {}}, true}}) {
        const auto offered = availableGrammarFixTool(*check.facts, check.availability);
        if (check.offersNothing) {
            EXPECT_EQ(offered, std::nullopt);
        } else {
            ASSERT_TRUE(offered.has_value());
            EXPECT_EQ(offered->aiTool, fixGrammarCorrin().aiTool);
        }
    }
    const auto running = availableGrammarFixTool();
    ASSERT_TRUE(running.has_value());
    EXPECT_EQ(running->aiTool, fixGrammarCorrin().aiTool);
}
