#include "Orthova_for_Desktop/AITools/AIToolCardState.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "TNToolBox/CorrinAITool.h"

#include "../SilentTracker.h"
#include "../TextAreaTree.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedServer.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using Kind = CoreToolStatus::Kind;

namespace {

ContentParser::ParsedTree aiToolCardTreeOf(const QString &text) {
    return textAreaTreeOf(text, QStringLiteral("com.example.editor"));
}

// A tool that answers at once and records what it was asked.
class RecordingAITool final : public TNToolBox::CoreAITool {
public:
    std::optional<QStringList> codes;
    bool local = false;
    QStringList languages;

    QString systemPrompt() const override { return {}; }
    void setSystemPrompt(QString) override {}
    std::optional<double> temperature() const override { return std::nullopt; }
    void setTemperature(std::optional<double>) override {}
    std::optional<QStringList> supportedLanguageCodes() const override { return codes; }
    bool isAvailable() const override { return true; }
    bool answersLocally() const override { return local; }
    QCoro::Task<QString> run(QString prompt, QString text, QString language, Platform::CancellationToken) override {
        languages.append(language);
        if (text == QStringLiteral("fail"))
            throw std::runtime_error("boom");
        if (text == QStringLiteral("slow"))
            co_await Platform::sleepFor(std::chrono::seconds(5));  // deaf to cancellation: answers late
        co_return prompt + u':' + text;
    }
};

struct RecordedEvent {
    std::optional<QString> appID;
    QVariantMap properties;
};

class RecordingAIToolTracker final : public SilentTracker {
public:
    QList<RecordedEvent> events;
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType,
                             std::optional<QString> appID, QVariant, QVariantMap properties) override {
        if (event == TrackerEvent::ai_tool_interaction && context == TrackerContext::toolbox)
            events.append({std::move(appID), std::move(properties)});
    }
};

class AIToolCardStateTest : public testing::Test {
protected:
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<LanguageDetector> detector = LanguageDetector::makeStandIn();
    ScopedService<LanguageDetector> installDetector{LanguageDetector::slot(), detector};
    std::shared_ptr<ProposalCardState> card = ProposalCardState::makeStandIn();
    ScopedService<ProposalCardState> installCard{ProposalCardState::slot(), card};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<RecordingAIToolTracker> tracker = std::make_shared<RecordingAIToolTracker>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<RecordingAITool> tool = std::make_shared<RecordingAITool>();
    ToolDefinition definition{QStringLiteral("fix-grammar"), {}, {}, true, tool, QStringLiteral("Fix")};
    AIToolCardState state;

    // Shows sentences over text in the card, in that language.
    void show(const QString &text, qsizetype length = -1,
              const SupportedLanguageVariant &variant = SupportedLanguageVariant::de_de) {
        setParsedTree(*checker, aiToolCardTreeOf(text));
        detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(variant));
        SentenceRangeList sentences;
        sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{0, length < 0 ? text.size() : length}));
        card->activeProposal.set(ActiveProposal::coreToolsMenu(sentences, definition));
    }

    // Shows text, starts the tool and waits for the run's end.
    CoreToolStatus run(const QString &text, qsizetype length = -1,
                       const SupportedLanguageVariant &variant = SupportedLanguageVariant::de_de) {
        show(text, length, variant);
        state.start(definition);
        EXPECT_TRUE(TestSupport::waitFor([&] { return state.status.value().kind != Kind::loading; }));
        return state.status.value();
    }
};

}  // namespace

TEST_F(AIToolCardStateTest, SendsUpToTheLimit) {
    const QString thousand(1000, u'a');
    EXPECT_EQ(run(thousand), CoreToolStatus::proposal(thousand, QStringLiteral("Fix:") + thousand));
    EXPECT_EQ(tool->languages, QStringList{QStringLiteral("German")});
    detector->sourceLanguage.set(LanguageDetector::DetectionResult::unsupported(QStringLiteral("nl")));
    SentenceRangeList longer;
    longer.append(std::make_shared<SentenceRange>(Platform::TextRange{0, 1001}));
    card->activeProposal.set(ActiveProposal::coreToolsMenu(longer, definition));
    state.start(definition);
    EXPECT_EQ(state.status.value().kind, Kind::aiToolsCharactersLimitReached);
    EXPECT_EQ(tool->languages.size(), 1);
}

TEST_F(AIToolCardStateTest, TheLanguageGateDecidesTheStatus) {
    tool->codes = QStringList{QStringLiteral("de")};
    EXPECT_EQ(run(QStringLiteral("Hallo"), -1, SupportedLanguageVariant::nl),
              CoreToolStatus::unsupportedLanguage("nl"));
    EXPECT_EQ(run(QStringLiteral("Hola"), -1, SupportedLanguageVariant::es).kind, Kind::unsupportedLanguage);
    tool->codes.reset();
    EXPECT_EQ(run(QStringLiteral("Hola"), -1, SupportedLanguageVariant::es).kind, Kind::proposal);
    EXPECT_EQ(tool->languages.constLast(), QStringLiteral("Spanish"));

    setParsedTree(*checker, aiToolCardTreeOf(QStringLiteral("Text")));
    for (const auto &result : {LanguageDetector::DetectionResult::unsupported(QStringLiteral("hi")),
                               LanguageDetector::DetectionResult::failure(Platform::PlatformError("D", 1))}) {
        detector->sourceLanguage.set(result);
        state.start(definition);
        ASSERT_TRUE(TestSupport::waitFor([&] { return state.status.value().kind != Kind::loading; }));
        EXPECT_EQ(state.status.value(), result.value == LanguageDetector::DetectionResult::Case::unsupported
                                            ? CoreToolStatus::unsupportedLanguage(QStringLiteral("hi"))
                                            : CoreToolStatus::of(Kind::error));
    }
    EXPECT_EQ(tool->languages.size(), 1);
}

TEST_F(AIToolCardStateTest, TheAnswerLanguageIsNamedInEnglishWhateverTheInterfaceLanguage) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    run(QStringLiteral("Hallo"));
    run(QStringLiteral("Hola"), -1, SupportedLanguageVariant::es);
    QLocale::setDefault(previous);
    EXPECT_EQ(tool->languages, (QStringList{QStringLiteral("German"), QStringLiteral("Spanish")}));
}

TEST_F(AIToolCardStateTest, FailuresAndMissingTextEndInError) {
    EXPECT_EQ(run(QStringLiteral("fail")), CoreToolStatus::of(Kind::error));
    EXPECT_FALSE(state.isLocalResult.value());
    const int runs = tool->languages.size();
    EXPECT_EQ(run(QStringLiteral("short"), 40), CoreToolStatus::of(Kind::error));  // past the text's end
    EXPECT_EQ(tool->languages.size(), runs);
}

TEST_F(AIToolCardStateTest, ALocalAnswerIsMarkedLocal) {
    tool->local = true;
    EXPECT_EQ(run(QStringLiteral("Text")).kind, Kind::proposal);
    EXPECT_TRUE(state.isLocalResult.value());
    EXPECT_EQ(run(QStringLiteral("fail")).kind, Kind::error);
    EXPECT_FALSE(state.isLocalResult.value());
}

TEST_F(AIToolCardStateTest, ApplyAndCopyRecordTheirEvents) {
    run(QStringLiteral("One. Two."));
    state.trackAppliedResult();
    state.trackCopiedResult();
    ASSERT_EQ(tracker->events.size(), 2);
    const QVariantMap applied = tracker->events[0].properties;
    EXPECT_EQ(applied.value("action"), QStringLiteral("selected-ai-tool-result"));
    EXPECT_EQ(applied.value("actionSource"), QStringLiteral("clicked-apply"));
    EXPECT_EQ(applied.value("aiToolId"), QStringLiteral("fix-grammar"));
    EXPECT_EQ(applied.value("modelId"), QVariant(0));
    EXPECT_EQ(applied.value("sourceLanguage"), QStringLiteral("de"));
    EXPECT_EQ(applied.value("sentenceStartIndex").toLongLong(), 0);
    EXPECT_EQ(applied.value("sentenceEndIndex").toLongLong(), 9);
    EXPECT_EQ(applied.value("selectedSentenceCount"), QVariant(1));
    EXPECT_EQ(applied.value("totalSentences"), QVariant(0));
    EXPECT_EQ(applied.value("submissionId"), state.submissionId.toString(QUuid::WithoutBraces));
    const QVariantMap copied = tracker->events[1].properties;
    EXPECT_EQ(copied.keys(), (QStringList{"action", "actionSource", "aiToolId", "submissionId"}));
    EXPECT_EQ(copied.value("action"), QStringLiteral("copy-ai-tool-result"));
    EXPECT_EQ(copied.value("actionSource"), QStringLiteral("clicked-copy"));

    card->activeProposal.set(ActiveProposal::none());
    state.sourceLanguage = LanguageDetector::DetectionResult::failure(Platform::PlatformError("D", 1));
    state.trackAppliedResult();
    const QVariantMap empty = tracker->events[2].properties;
    EXPECT_TRUE(empty.contains("sentenceStartIndex") && empty.value("sentenceStartIndex").isNull());
    EXPECT_TRUE(empty.contains("sourceLanguage") && empty.value("sourceLanguage").isNull());
}

TEST_F(AIToolCardStateTest, ASecondStartDropsTheFirstRunsLateAnswer) {
    const auto clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    show(QStringLiteral("slow"));
    state.start(definition);
    ASSERT_TRUE(TestSupport::waitFor([&] { return tool->languages.size() == 1; }));
    const QUuid firstSubmission = state.submissionId;

    setParsedTree(*checker, aiToolCardTreeOf(QStringLiteral("fast")));
    state.start(definition);
    ASSERT_TRUE(TestSupport::waitFor([&] { return state.status.value().kind == Kind::proposal; }));
    EXPECT_NE(state.submissionId, firstSubmission);
    clock->advance(std::chrono::seconds(6));
    QCoreApplication::processEvents();
    EXPECT_EQ(state.status.value(), CoreToolStatus::proposal(QStringLiteral("fast"), QStringLiteral("Fix:fast")));
}

// The back-end tool on a server at a loopback address, where LocalBackend answers.
TEST_F(AIToolCardStateTest, TheBackEndToolOnTheLoopbackGivesALocalResult) {
    TestSupport::ScriptedServer server;
    server.script("/api/corrin/apps-generic-ai-tool/complete",
                  {{200, {}, R"({"data":"late","message":"ok"})", std::chrono::seconds(30)},
                   {200, {}, R"({"data":"Fixed.","message":"ok"})"},
                   {500, {}, "{}"}});
    TNNetworking::HTTPNetworking client(server.baseURL());
    definition.aiTool = std::make_shared<TNToolBox::CorrinAITool>(TNToolBox::CorrinAITool::ModelName::gpt_4_1, 0.4,
                                                                  QStringLiteral("System."), client);
    show(QStringLiteral("first"));
    state.start(definition);
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.count("/api/corrin/apps-generic-ai-tool/complete") == 1; }));

    setParsedTree(*checker, aiToolCardTreeOf(QStringLiteral("again")));
    state.start(definition);
    ASSERT_TRUE(TestSupport::waitFor([&] { return state.status.value().kind == Kind::proposal; }));
    EXPECT_EQ(state.status.value(), CoreToolStatus::proposal(QStringLiteral("again"), QStringLiteral("Fixed.")));
    EXPECT_TRUE(state.isLocalResult.value());

    server.releaseHeldReplies();
    state.start(definition);
    ASSERT_TRUE(TestSupport::waitFor([&] { return state.status.value().kind == Kind::error; }));
    EXPECT_FALSE(state.isLocalResult.value());
}
