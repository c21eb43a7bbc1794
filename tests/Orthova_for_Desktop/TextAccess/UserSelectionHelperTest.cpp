#include "CorrectionTestDesktop.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"

#include "HostApplicationIds.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"

using namespace Platform;
using namespace Orthova;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;

namespace {

const QString notes = QStringLiteral("org.example.Notes");

class UserSelection : public CorrectionTestDesktop {
protected:
    UserSelection() : window(launch(notes)) {
        AppGroupDefaults::shared()->setEnabledApps(
            QStringList{notes, slackApplication, wordApplication, QStringLiteral("com.apple.Terminal")});
    }

    TextPart part(const AXUIElement &element, const QString &text, int64_t elementLocation, int64_t parsedLocation) {
        return TextPart(element, text, std::nullopt, elementLocation, parsedLocation, QStringLiteral("AXTextArea"),
                        TextPartType::inline_, ContentParser::defaultTextPartSeparators());
    }
    void parse(QList<TextPart> parts) { setParsedTree(*checker, ParsedTree(std::move(parts), {}, {})); }

    const AXUIElement window;
};

TEST_F(UserSelection, OnlyEnabledApplicationsGiveASelection) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Hello world"));
    parse({part(field, QStringLiteral("Hello world"), 0, 0)});
    desktop->selectText(field, TextRange{6, 5});
    const struct {
        const char *name;
        QString app;
        bool found;
    } cases[] = {
        {"enabled", notes, true},
        {"not in the enabled list", "org.example.Other", false},
        {"enabled but never checked", "com.apple.Terminal", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        focusOn(testCase.app, field);
        const auto selection = UserSelectionHelper::calculateCurrentParsedSelection();
        ASSERT_EQ(selection.has_value(), testCase.found);
        if (selection) {
            EXPECT_EQ(selection->range, (TextRange{6, 5}));
            EXPECT_EQ(selection->lengthAdjustment, 0);
        }
    }
    focusOn(notes, std::nullopt);
    EXPECT_FALSE(UserSelectionHelper::calculateCurrentParsedSelection());
}

TEST_F(UserSelection, WebAreasAreReadThroughTextMarkers) {
    const AXUIElement area = desktop->addElement(window, QStringLiteral("AXWebArea"));
    addText(area, QStringLiteral("AXStaticText"), QStringLiteral("Web page text"), false);
    desktop->focusElement(area);
    desktop->selectTextMarkers(area, 4, 8);
    parse({part(area, QStringLiteral("Web page text"), 0, 0)});
    focusOn(notes, area);

    const auto selection = UserSelectionHelper::calculateCurrentParsedSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->range, (TextRange{4, 4}));
}

TEST_F(UserSelection, ASelectionAcrossPartsMapsEachEndThroughItsPart) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("One. Two three."));
    // Element [0,5) → parsed [0,5); element [5,15) → parsed [7,17).
    parse({part(field, QStringLiteral("One. "), 0, 0), part(field, QStringLiteral("Two three."), 5, 7)});
    desktop->selectText(field, TextRange{2, 6});
    focusOn(notes, field);

    const auto selection = UserSelectionHelper::calculateCurrentParsedSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->range, (TextRange{2, 8}));
    EXPECT_EQ(selection->startTextPart.elementRange().location, 0);
    EXPECT_EQ(selection->endTextPart.elementRange().location, 5);
    EXPECT_EQ(UserSelectionHelper::parsedRange(TextRange{6, 3}), (TextRange{8, 3}));
}

// The AI cursor reads the selection at every frame: the role the focus read of its element is
// used, the host is asked only for the selection.
TEST_F(UserSelection, AFocusWithItsRoleIsAskedOnlyForTheSelection) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("One. Two three."));
    parse({part(field, QStringLiteral("One. Two three."), 0, 0)});
    desktop->selectText(field, TextRange{5, 3});
    focusOn(notes, field);
    AXMonitor::Focus focus = *monitor->focus.value();
    focus.role = QStringLiteral("AXTextArea");
    monitor->focus.set(focus);
    desktop->resetRequestCounts();

    const auto selection = UserSelectionHelper::calculateCurrentParsedSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->range, (TextRange{5, 3}));
    EXPECT_EQ(UserSelectionHelper::parsedRange(TextRange{9, 5}), (TextRange{9, 5}));
    EXPECT_EQ(desktop->requestCount(field, QStringLiteral("AXRole")), 0);
    EXPECT_EQ(desktop->requestCount(field, QStringLiteral("AXSelectedTextRange")), 1);
}

TEST_F(UserSelection, WordTextAreasUseOnlyTheirOwnParts) {
    const AXUIElement header = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Header"), false);
    const AXUIElement body = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Body text"));
    // Both parts start at element location 0; the header's comes first.
    parse({part(header, QStringLiteral("Header"), 0, 0), part(body, QStringLiteral("Body text"), 0, 6)});
    focusOn(wordApplication, body);
    const auto inWord = UserSelectionHelper::parsedSelection(TextRange{0, 4}, body, QStringLiteral("AXTextArea"));
    ASSERT_TRUE(inWord);
    EXPECT_EQ(inWord->range, (TextRange{6, 4}));

    focusOn(notes, body);
    const auto elsewhere = UserSelectionHelper::parsedSelection(TextRange{0, 4}, body, QStringLiteral("AXTextArea"));
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->range, (TextRange{0, 4}));
}

TEST_F(UserSelection, SlackLeavesEmojiOutOfTheLength) {
    const QString smile = QStringLiteral("😀");
    const struct {
        const char *name;
        QString text;
        TextRange selected;
        TextRange range;
        int64_t adjustment;
    } cases[] = {
        {"ten units with two emoji",
         QStringLiteral("ab") + smile + QStringLiteral("cd") + smile + QStringLiteral("ef"),
         {0, 10},
         {0, 8},
         -2},
        {"only emoji clamps at zero", smile + smile, {0, 4}, {0, 2}, -2},
        {"no emoji", QStringLiteral("plain"), {1, 3}, {1, 3}, 0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), testCase.text);
        parse({part(field, testCase.text, 0, 0)});
        desktop->selectText(field, testCase.selected);
        focusOn(slackApplication, field);
        const auto selection = UserSelectionHelper::calculateCurrentParsedSelection();
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->range, testCase.range);
        EXPECT_EQ(selection->lengthAdjustment, testCase.adjustment);
    }
}

TEST_F(UserSelection, NoPartTouchedIsLoggedOnceWhileItLasts) {
    const QString noParts = QStringLiteral("🍭 calculateCurrentParsedSelection() > no text parts found for selection");
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("text"));
    parse({});
    focusOn(notes, field);
    EXPECT_FALSE(UserSelectionHelper::calculateCurrentParsedSelection());
    // Each keystroke asks again while the field has no parts yet.
    desktop->selectText(field, TextRange{2, 0});
    EXPECT_FALSE(UserSelectionHelper::calculateCurrentParsedSelection());
    EXPECT_EQ(log.lines().count(noParts), 1);

    const AXUIElement other = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("more"));
    focusOn(notes, other);
    EXPECT_FALSE(UserSelectionHelper::calculateCurrentParsedSelection());
    EXPECT_EQ(log.lines().count(noParts), 2) << "another field is another state";

    parse({part(other, QStringLiteral("more"), 0, 0)});
    desktop->selectText(other, TextRange{0, 2});
    EXPECT_TRUE(UserSelectionHelper::calculateCurrentParsedSelection());
    // Typing: the checked text trails each key, and the field fails again between checks.
    parse({});
    EXPECT_FALSE(UserSelectionHelper::calculateCurrentParsedSelection());
    EXPECT_EQ(log.lines().count(noParts), 2) << "a key after a success is no new state";

    focusOn(notes, field);
    EXPECT_FALSE(UserSelectionHelper::calculateCurrentParsedSelection());
    EXPECT_EQ(log.lines().count(noParts), 3) << "the first field again is another state";
}

SentenceRangeList sentences(std::initializer_list<TextRange> ranges) {
    SentenceRangeList list;
    for (const TextRange &range : ranges)
        list.append(std::make_shared<SentenceRange>(range));
    return list;
}

QList<TextRange> rangesOf(const SentenceRangeList &list) {
    QList<TextRange> ranges;
    for (const auto &sentence : list)
        ranges.append(sentence->range);
    return ranges;
}

TEST(SentenceSelection, RangesPickTheirSentences) {
    const SentenceRangeList two = sentences({{0, 20}, {21, 19}});
    const struct {
        const char *name;
        SentenceRangeList list;
        TextRange range;
        QList<TextRange> expected;
    } cases[] = {
        {"a selection over both", two, {5, 20}, {{0, 20}, {21, 19}}},
        {"a caret in the second takes the first within tolerance", two, {22, 0}, {{0, 20}}},
        {"a caret far into the second", two, {30, 0}, {{21, 19}}},
        {"overlaps are sorted by location", sentences({{21, 19}, {0, 20}}), {5, 20}, {{0, 20}, {21, 19}}},
        {"nothing within tolerance", two, {60, 0}, {}},
        {"no sentences", {}, {0, 0}, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(rangesOf(sentenceRanges(testCase.range, testCase.list, 4)), testCase.expected);
    }
    EXPECT_EQ(combinedRange(sentences({{10, 5}, {3, 2}})), (TextRange{3, 12}));
    EXPECT_EQ(combinedRange({}), std::nullopt);
}

using AnswerOptionsList = QList<TNServices::MailSmartReplyAnswerOptions>;

class RecordingSmartReply : public MailSmartReplyController {
public:
    std::optional<AnswerOptionsList> answerOptions() const override { return options; }
    SmartReplyStatus status() const override { return m_status; }
    void setStatus(SmartReplyStatus status) override {
        m_status = status;
        calls << QStringLiteral("status");
    }
    void dispatchAnalyzeMailThread(bool skipCache) override { calls << QStringLiteral("analyze %1").arg(skipCache); }
    void dispatchGenerateMultiQuestionsReply() override { calls << QStringLiteral("multi"); }

    std::optional<AnswerOptionsList> options;
    QStringList calls;

private:
    SmartReplyStatus m_status = SmartReplyStatus::generatedReply(QStringLiteral("Hi"));
};

class RecordingCardController : public ProposalCardController {
public:
    explicit RecordingCardController(QStringList &calls) : m_calls(calls) {}
    void hideCard(bool) override {}
    void showMailSmartReply() override { m_calls << QStringLiteral("show"); }
    void showCorrectionCard(const CorrectionProposal &) override {}

private:
    QStringList &m_calls;
};

class MailThreadChecker : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &) override { return {}; }
    std::optional<QString> getFullText(const QString &fromApp) override {
        return fromApp == u"com.apple.mail" ? thread : std::nullopt;
    }
    std::optional<QString> thread;
};

TEST_F(UserSelection, MailSmartReplyAnalysesOnceThenShowsTheCard) {
    const auto mailChecker = std::make_shared<MailThreadChecker>();
    ScopedService<Checker> installMailChecker(Checker::slot(), mailChecker);
    const auto reply = std::make_shared<RecordingSmartReply>();
    ScopedService<MailSmartReplyController> installReply(MailSmartReplyController::slot(), reply);
    ScopedService<ProposalCardController> installCard(ProposalCardController::slot(),
                                                      std::make_shared<RecordingCardController>(reply->calls));
    const struct {
        const char *name;
        std::optional<QString> thread;
        std::optional<AnswerOptionsList> options;
        QStringList calls;
    } cases[] = {
        {"no analysis yet", "Hi, can we meet?", std::nullopt, {"status", "analyze 0", "show"}},
        {"answers loaded",
         "Hi, can we meet?",
         AnswerOptionsList{{"Meet?", "Yes", "No", QUuid::createUuid()}},
         {"show"}},
        {"no answers: a reply to several questions, no card", "Hi?", AnswerOptionsList{}, {"multi"}},
        {"no mail thread", std::nullopt, std::nullopt, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        mailChecker->thread = testCase.thread;
        reply->options = testCase.options;
        reply->calls.clear();
        UserSelectionHelper::triggerMailSmartReply();
        EXPECT_EQ(reply->calls, testCase.calls);
    }
    EXPECT_EQ(reply->status(), SmartReplyStatus(SmartReplyStatus::Case::initial));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("🍭 triggerMailSmartReply() > no email thread")));
}

}  // namespace
