#include "CorrectionTestDesktop.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"

#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/ElectronTextReplacer.h"

#include <QClipboard>

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;

namespace {

const QString editor = QStringLiteral("org.example.Editor");

class Corrections : public CorrectionTestDesktop {
protected:
    Corrections() : window(launch(editor)) {}

    TextPart part(const AXUIElement &element, const QString &text, std::optional<QString> role,
                  int64_t elementLocation = 0, int64_t parsedLocation = 0) const {
        return TextPart(element, text, std::nullopt, elementLocation, parsedLocation, role, TextPartType::inline_,
                        ContentParser::defaultTextPartSeparators());
    }
    CorrectionProposal proposal(const QString &id, const QString &text, int64_t location,
                                std::optional<TextPart> textPart = std::nullopt) const {
        CorrectionProposal made(id);
        made.text = text;
        made.absoluteElementLocation = location;
        made.totalElementLength = text.size();
        made.textPart = std::move(textPart);
        return made;
    }
    static OVCore::TextError match(const QString &id, int64_t start) {
        OVCore::TextError made;
        made.id = id;
        made.start = start;
        return made;
    }

    std::shared_ptr<RecordingWriter> electron = std::make_shared<RecordingWriter>();
    std::shared_ptr<RecordingWriter> ax = std::make_shared<RecordingWriter>();
    CorrectionHelper helper{helperNeighbours(electron, ax)};
    const AXUIElement window;
};

TEST_F(Corrections, WritersAndSelectionChecksFollowTheApplication) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("text"));
    const struct {
        const char *app;
        bool electronWriter;
        bool validateSelection;
    } cases[] = {
        {"com.apple.iWork.Keynote", false, false},
        {"com.microsoft.teams2", false, false},
        {"com.microsoft.teams", true, true},
        {"md.obsidian", true, true},
        {"org.whispersystems.signal-desktop", true, true},
        {"com.tinyspeck.slackmacgap", true, true},
        {"com.hnc.Discord", true, true},
        {"notion.id", true, true},
        {"org.example.Editor", false, true},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.app);
        electron->calls.clear();
        ax->calls.clear();
        focusOn(testCase.app, field);

        drive(helper.apply(proposal("m", "tex", 0), QStringLiteral("text")));
        drive(helper.apply(QStringLiteral("new"), QStringLiteral("text"), TextRange{0, 0}));

        RecordingWriter &used = testCase.electronWriter ? *electron : *ax;
        ASSERT_EQ(used.calls.size(), 2u);
        EXPECT_EQ(used.calls[0].validateSelection, testCase.validateSelection);
        EXPECT_TRUE(used.calls[1].validateSelection);
        EXPECT_EQ((testCase.electronWriter ? ax : electron)->calls.size(), 0u);
    }
}

TEST_F(Corrections, ACorrectionGoesIntoItsPartsElementWhereTheApplicationSaysSo) {
    const AXUIElement focused = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("focused"));
    const AXUIElement own = addText(window, QStringLiteral("AXGroup"), QStringLiteral("own"), false);
    const AXUIElement roleless = addText(window, QString(), QStringLiteral("own"), false);
    const struct {
        const char *name;
        QString app;
        std::optional<QString> storedRole;
        bool intoPart;
    } cases[] = {
        {"Word, text area", "com.microsoft.Word", "AXTextArea", true},
        {"Word, group", "com.microsoft.Word", "AXGroup", false},
        {"Pages, text area", "com.apple.iWork.Pages", "AXTextArea", true},
        {"Notion, any stored role", "notion.id", "AXGroup", true},
        {"Notion, no stored role", "notion.id", std::nullopt, false},
        {"Mail, static text", "com.apple.mail", "AXStaticText", true},
        {"Mail, text area", "com.apple.mail", "AXTextArea", true},
        {"Mail, group", "com.apple.mail", "AXGroup", false},
        {"another application, text area", "org.example.Editor", "AXTextArea", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement partElement = testCase.storedRole ? own : roleless;
        focusOn(testCase.app, focused);
        electron->calls.clear();
        ax->calls.clear();

        drive(helper.apply(proposal("m", "own", 0, part(partElement, QStringLiteral("own"), testCase.storedRole)),
                           QStringLiteral("won")));

        const auto &calls = electron->calls.empty() ? ax->calls : electron->calls;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].element == partElement, testCase.intoPart);
        EXPECT_EQ(calls[0].element == focused, !testCase.intoPart);
    }
}

TEST_F(Corrections, AProposalTextGoesIntoTheFirstPartsElementOnlyInWordAndPagesTextAreas) {
    const AXUIElement focused = addText(window, QStringLiteral("AXGroup"), QStringLiteral("focused"));
    const AXUIElement area = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Some text"), false);
    const AXUIElement label = addText(window, QStringLiteral("AXStaticText"), QStringLiteral("Some text"), false);
    const struct {
        const char *name;
        QString app;
        AXUIElement partElement;
        bool intoPart;
    } cases[] = {
        {"Word, a text area now", "com.microsoft.Word", area, true},
        {"Pages, a text area now", "com.apple.iWork.Pages", area, true},
        {"Word, a static text now", "com.microsoft.Word", label, false},
        {"Mail, a text area", "com.apple.mail", area, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The stored role says text area in every case; the element's role now decides.
        setParsedTree(
            *checker,
            ParsedTree({part(testCase.partElement, QStringLiteral("Some text"), "AXTextArea", 10, 0)}, {}, {}));
        focusOn(testCase.app, focused);
        ax->calls.clear();

        drive(helper.apply(QStringLiteral("Any"), QStringLiteral("Some"), TextRange{0, 4}));

        ASSERT_EQ(ax->calls.size(), 1u);
        EXPECT_EQ(ax->calls[0].element == testCase.partElement, testCase.intoPart);
        EXPECT_EQ(ax->calls[0].range, (TextRange{10, 4}));
        EXPECT_EQ(ax->calls[0].expected, QStringLiteral("Some"));
        EXPECT_EQ(ax->calls[0].replacement, QStringLiteral("Any"));
        EXPECT_EQ(ax->calls[0].proposalID, std::nullopt);
    }
}

TEST_F(Corrections, ASuccessfulCorrectionIsRecordedRecheckedCountedAndClosesTheCard) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"));
    focusOn(editor, field);
    setMatches(*checker, {match("a", 2), match("b", 6), match("a", 9)});
    checker->rememberAppliedProposals({match("old", 0)});

    drive(helper.apply(proposal("a", "has", 2), QStringLiteral("have")));

    EXPECT_EQ(calls.calls, (QStringList{"check org.example.Editor", "clear"}));
    EXPECT_EQ(appliedSuggestions(), 1);
    ASSERT_EQ(tasks->written.size(), 2);
    EXPECT_EQ(tasks->written[0].start, 2);
    EXPECT_EQ(tasks->written[1].start, 9);
    EXPECT_EQ(checker->appliedProposals(), QList<OVCore::TextError>{match("old", 0)});
    EXPECT_FALSE(helper.isApplyingInProgress());
}

// A check that ends while the write runs replaces the outcome: the matches left out of later
// checks are still those the proposal was shown for.
TEST_F(Corrections, TheMatchesWrittenAreThoseOfTheOutcomeTheProposalWasShownFrom) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"));
    focusOn(editor, field);
    setMatches(*checker, {match("a", 2), match("b", 6)});
    ax->duration = 50ms;

    std::optional<TestSupport::TaskOutcome<void>> applied;
    const auto applyOne = [&]() -> QCoro::Task<void> {
        applied = co_await TestSupport::settle(helper.apply(proposal("a", "has", 2), QStringLiteral("have")));
    };
    auto running = applyOne();
    drain();
    ASSERT_TRUE(helper.isApplyingInProgress());
    setMatches(*checker, {match("a", 30)});
    for (int step = 0; step < 100 && !applied; ++step)
        advance(1ms);

    ASSERT_TRUE(applied);
    ASSERT_EQ(tasks->written.size(), 1);
    EXPECT_EQ(tasks->written[0].start, 2);
}

TEST_F(Corrections, AFailedCorrectionIsReportedAndChangesNothing) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("text"));
    focusOn(editor, field);
    ax->failures.insert(QStringLiteral("m"), ReplacerError::roleNotFound);

    drive(helper.apply(proposal("m", "tex", 0), QStringLiteral("text")));

    EXPECT_TRUE(calls.calls.isEmpty());
    EXPECT_EQ(appliedSuggestions(), 0);
    EXPECT_FALSE(helper.isApplyingInProgress());
    ASSERT_EQ(reporter->captures().size(), 1u);
    EXPECT_EQ(reporter->captures()[0].text, QStringLiteral("The element's role was not found"));
    EXPECT_EQ(reporter->captures()[0].scope.contexts().value("Error").value("Summary"),
              QStringLiteral("Failed to replace proposal"));
}

// The card's window: which corrections it was asked to show.
class ShowingCard : public ProposalCardController {
public:
    void hideCard(bool) override {}
    void showMailSmartReply() override {}
    void showCorrectionCard(const CorrectionProposal &proposal) override { shown.append(proposal.id()); }
    QStringList shown;
};

// A fix that was not written brings the card back saying what became of the text; a text that
// changed since the proposal is checked again. Failures the user cannot act on say nothing.
TEST_F(Corrections, AFixNotWrittenBringsTheCardBackSayingWhy) {
    const struct {
        const char *name;
        ReplacerError failure;
        const char *notice;
        bool rechecked;
    } cases[] = {
        {"another window in front", ReplacerError::focusMoved, "nothing was typed", false},
        {"the text changed", ReplacerError::textChanged, "The text changed", true},
        {"the selection did not match", ReplacerError::selectedTextValidationFailed, "The text changed", true},
        {"no placement confirmed", ReplacerError::rangeNotPlaced, "could not be written here", false},
        {"a write answered but not done", ReplacerError::writeFailed, "could not be written here", false},
        {"a wrong write put back", ReplacerError::writeUndone, "so it was undone", false},
        {"a wrong write left", ReplacerError::writeNotUndone, "Undo puts", false},
        {"no role", ReplacerError::roleNotFound, nullptr, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto card = std::make_shared<ShowingCard>();
        CorrectionHelper withCard{helperNeighbours(electron, ax, card)};
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("text"));
        focusOn(editor, field);
        cardState->correctionNotice.set(std::nullopt);
        calls.calls.clear();
        ax->failures.insert(QStringLiteral("f"), testCase.failure);

        drive(withCard.apply(proposal("f", "tex", 0), QStringLiteral("text")));

        const std::optional<QString> notice = cardState->correctionNotice.value();
        if (testCase.notice) {
            EXPECT_EQ(card->shown, QStringList{QStringLiteral("f")});
            ASSERT_TRUE(notice);
            EXPECT_TRUE(notice->contains(QLatin1String(testCase.notice))) << notice->toStdString();
        } else {
            EXPECT_TRUE(card->shown.isEmpty());
            EXPECT_EQ(notice, std::nullopt);
        }
        EXPECT_EQ(!calls.calls.filter(QStringLiteral("check")).isEmpty(), testCase.rechecked)
            << calls.calls.join(u',').toStdString();
        EXPECT_EQ(appliedSuggestions(), 0);
    }
}

TEST_F(Corrections, WritingAProposalTextFailsWithTheWritersReason) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Some text"));
    setParsedTree(*checker, ParsedTree({part(field, QStringLiteral("Some text"), "AXTextArea")}, {}, {}));
    focusOn(editor, field);
    ax->failures.insert(QString(), ReplacerError::selectedTextValidationFailed);

    try {
        drive(helper.apply(QStringLiteral("Any"), QStringLiteral("Some"), TextRange{0, 4}));
        ADD_FAILURE() << "no error";
    } catch (const CorrectionError &error) {
        EXPECT_EQ(error.value(), CorrectionError::Case::textReplacementFailed);
        EXPECT_EQ(error.description(),
                  QStringLiteral("Text replacement failed: The selected text did not match the expected text"));
    }
    EXPECT_EQ(reporter->captures().size(), 1u);
    EXPECT_EQ(appliedSuggestions(), 0);
    EXPECT_TRUE(calls.calls.isEmpty());
    EXPECT_FALSE(helper.isApplyingInProgress());
}

TEST_F(Corrections, ARangeOutsideTheTextPartsIsNotWritten) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Some text"));
    setParsedTree(*checker, ParsedTree({part(field, QStringLiteral("Some text"), "AXTextArea")}, {}, {}));
    focusOn(editor, field);
    for (const TextRange range : {TextRange{9, 0}, TextRange{4, 20}}) {
        SCOPED_TRACE(range.description().toStdString());
        EXPECT_THROW(drive(helper.apply(QStringLiteral("x"), QStringLiteral("y"), range)), CorrectionError);
        EXPECT_TRUE(ax->calls.empty());
        EXPECT_FALSE(helper.isApplyingInProgress());
    }
}

TEST_F(Corrections, ASuccessfulProposalTextIsCountedWithoutARecheck) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Some text"));
    setParsedTree(*checker, ParsedTree({part(field, QStringLiteral("Some text"), "AXTextArea")}, {}, {}));
    focusOn(editor, field);
    drive(helper.apply(QStringLiteral("Any"), QStringLiteral("Some"), TextRange{0, 4}));
    EXPECT_EQ(calls.calls, QStringList{"clear"});
    EXPECT_EQ(appliedSuggestions(), 1);
}

TEST_F(Corrections, WithoutAFocusedElementNothingIsWritten) {
    focusOn(editor, std::nullopt);
    drive(helper.apply(proposal("m", "x", 0), QStringLiteral("y")));
    try {
        drive(helper.apply(QStringLiteral("x"), QStringLiteral("y"), TextRange{0, 1}));
        ADD_FAILURE() << "no error";
    } catch (const CorrectionError &error) {
        EXPECT_EQ(error.description(), QStringLiteral("No valid focus element or active app"));
    }
    EXPECT_TRUE(ax->calls.empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(Corrections, ASecondWriteIsRefusedWhileOneRuns) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Some text"));
    setParsedTree(*checker, ParsedTree({part(field, QStringLiteral("Some text"), "AXTextArea")}, {}, {}));
    focusOn(editor, field);
    ax->duration = 50ms;

    std::optional<TestSupport::TaskOutcome<void>> first;
    // Named: the coroutine reads its captures through the closure after its first suspension.
    const auto applyFirst = [&]() -> QCoro::Task<void> {
        first = co_await TestSupport::settle(helper.apply(proposal("m", "Some", 0), QStringLiteral("Any")));
    };
    auto running = applyFirst();
    drain();
    ASSERT_TRUE(helper.isApplyingInProgress());

    drive(helper.apply(proposal("n", "text", 5), QStringLiteral("test")));
    try {
        drive(helper.apply(QStringLiteral("Any"), QStringLiteral("Some"), TextRange{0, 4}));
        ADD_FAILURE() << "no error";
    } catch (const CorrectionError &error) {
        EXPECT_EQ(error.description(), QStringLiteral("Applying is already in progress"));
    }
    drive(helper.applyAllFixes(std::nullopt));
    EXPECT_EQ(log.lines().count(
                  QStringLiteral("apply(correctionProposal:replacement:) > apply is already in progress > abort")),
              1);
    EXPECT_EQ(
        log.lines().count(QStringLiteral("apply(proposalText:replacing:in:) > apply is already in progress > abort")),
        1);
    EXPECT_EQ(
        log.lines().count(QStringLiteral("applyAllFixes(lastAppliedLocation:) > apply is already in progress > abort")),
        1);
    EXPECT_TRUE(calls.calls.isEmpty()) << "a refused run does not clear the card";

    for (int step = 0; step < 100 && !first; ++step)
        advance(1ms);
    ASSERT_TRUE(first);
    EXPECT_EQ(ax->calls.size(), 1u);
    EXPECT_EQ(calls.calls, (QStringList{"check org.example.Editor", "clear"}));
    EXPECT_EQ(appliedSuggestions(), 1);
    EXPECT_FALSE(helper.isApplyingInProgress());
}

TEST_F(Corrections, TheNearestProposalToALocation) {
    const struct {
        const char *name;
        QList<int64_t> locations;
        int64_t location;
        std::optional<QString> id;
    } cases[] = {
        {"the nearer one", {10, 20}, 14, "at 10"},
        {"the earlier one on a tie", {10, 20}, 15, "at 10"},
        {"at any distance", {10, 20}, 500, "at 20"},
        {"none without proposals", {}, 3, std::nullopt},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QList<CorrectionProposal> proposals;
        for (const int64_t location : testCase.locations)
            proposals.append(proposal(QStringLiteral("at %1").arg(location), "x", location));
        checker->applyPlacedProposals(proposals);
        const auto nearest = helper.correctionProposal(testCase.location);
        EXPECT_EQ(nearest ? std::optional(nearest->id()) : std::nullopt, testCase.id);
    }
}

TEST_F(Corrections, IgnoringARuleAndAddingAWordReachTheEngineThenRecheck) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("teh"));
    focusOn(editor, field);
    CorrectionProposal ignored = proposal("m", "teh", 0);
    ignored.ruleId = QStringLiteral("SPELLING");

    helper.ignoreRule(ignored);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return calls.calls.size() == 2; }));
    EXPECT_EQ(calls.calls, (QStringList{"clear", "check org.example.Editor"}));
    ASSERT_EQ(textFields->calls().size(), 1);
    EXPECT_TRUE(textFields->calls()[0].startsWith(QStringLiteral("ignore SPELLING teh ")))
        << textFields->calls()[0].toStdString();

    // Signed out: only the sign-in alert.
    calls.calls.clear();
    account->isLoggedIn.set(false);
    helper.addToDictionary(QStringLiteral("teh"));
    drain();
    EXPECT_EQ(alerts->reasons, QList<LoginRequiredReason>{LoginRequiredReason::dictionary});
    EXPECT_EQ(textFields->calls().size(), 1);
    EXPECT_TRUE(calls.calls.isEmpty());

    account->isLoggedIn.set(true);
    helper.addToDictionary(QStringLiteral("teh"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return calls.calls.size() == 2; }));
    EXPECT_TRUE(textFields->calls().last().startsWith(QStringLiteral("add teh ")));
    account->isLoggedIn.set(false);

    // A proposal without a rule is not ignored.
    helper.ignoreRule(proposal("n", "x", 0));
    drain();
    EXPECT_EQ(textFields->calls().size(), 2);
}

// The whole road on the simulated desktop, with the real writers and key input.
class CorrectionsOnTheDesktop : public CorrectionTestDesktop {
protected:
    CorrectionsOnTheDesktop()
        : field(addText(launch(editor), QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"))) {
        focusOn(editor, field);
    }
    CorrectionProposal proposalOverHas() const {
        CorrectionProposal made(QStringLiteral("m1"));
        made.text = QStringLiteral("has");
        made.textPart = TextPart(field, textOf(field), std::nullopt, 0, 0, QStringLiteral("AXTextArea"),
                                 TextPartType::block, ContentParser::defaultTextPartSeparators());
        made.absoluteElementLocation = 2;
        made.totalElementLength = 3;
        return made;
    }

    CorrectionHelper helper{
        helperNeighbours(std::make_shared<ElectronTextReplacer>(keys, TextWriter::makeKeyEventWriter(keys)),
                         std::make_shared<AXTextReplacer>(TextWriter::makeKeyEventWriter(keys), keys))};
    const AXUIElement field;
};

TEST_F(CorrectionsOnTheDesktop, ACorrectionIsTypedIntoTheHost) {
    drive(helper.apply(proposalOverHas(), QStringLiteral("have")));
    EXPECT_EQ(textOf(field), QStringLiteral("I have a apple"));
    EXPECT_EQ(calls.calls, (QStringList{"check org.example.Editor", "clear"}));
    EXPECT_EQ(appliedSuggestions(), 1);
}

TEST_F(CorrectionsOnTheDesktop, ALongReplacementIsPastedAndTheClipboardComesBack) {
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's copy"));
    const QString longText = QString(200, QLatin1Char('w'));

    drive(helper.apply(proposalOverHas(), longText));

    EXPECT_EQ(textOf(field), QStringLiteral("I ") + longText + QStringLiteral(" a apple"));
    EXPECT_EQ(keyDowns(), QStringList{"9+cmd"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), longText);
    advance(1s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's copy"));
}

}  // namespace
