#include "CorrectionTestDesktop.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"

#include "HostApplicationIds.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;
using ContentParser::TextPart;
using ContentParser::TextPartType;

namespace {

class ApplyAllFixes : public CorrectionTestDesktop {
protected:
    ApplyAllFixes()
        : window(launch(wordApplication)),
          field(addText(window, QStringLiteral("AXTextArea"), QStringLiteral("text"))) {
        focusOn(wordApplication, field);
    }

    // A proposal at the element location whose parsed location is parsed, with suggestions.
    CorrectionProposal proposal(int64_t location, int64_t parsed, QList<std::optional<QString>> suggestions = {"fix"}) {
        CorrectionProposal made(QStringLiteral("at %1").arg(location));
        made.absoluteElementLocation = location;
        made.parsedRange = TextRange{parsed, 1};
        made.totalElementLength = 1;
        for (const auto &suggestion : suggestions)
            made.replacements.append(OVCore::CoreReplacementProposal(suggestion));
        return made;
    }
    static OVCore::TextError match(const QString &id, int64_t start) {
        OVCore::TextError made;
        made.id = id;
        made.start = start;
        return made;
    }
    QStringList written(const RecordingWriter &writer) const {
        QStringList ids;
        for (const auto &call : writer.calls)
            ids.append(call.proposalID.value_or(QString()));
        return ids;
    }
    // Page Up presses seen by the host.
    qsizetype pageUps() const { return keyDowns().count(QStringLiteral("116")); }

    std::shared_ptr<RecordingWriter> electron = std::make_shared<RecordingWriter>();
    std::shared_ptr<RecordingWriter> ax = std::make_shared<RecordingWriter>();
    CorrectionHelper helper{helperNeighbours(electron, ax)};
    const AXUIElement window;
    const AXUIElement field;
};

TEST_F(ApplyAllFixes, FixesRunFromTheEndBackwardsBeforeTheCutOff) {
    const struct {
        const char *name;
        std::optional<int64_t> lastAppliedLocation;
        QStringList written;
    } cases[] = {
        {"all of them, largest location first", std::nullopt, {"at 40", "at 12", "at 5"}},
        {"only those strictly before the cut-off", 12, {"at 5"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ax->calls.clear();
        checker->applyPlacedProposals({proposal(5, 3), proposal(40, 30), proposal(12, 9)});
        drive(helper.applyAllFixes(testCase.lastAppliedLocation));
        EXPECT_EQ(written(*ax), testCase.written);
        for (const auto &call : ax->calls) {
            EXPECT_TRUE(call.validateSelection);
            EXPECT_EQ(call.replacement, QStringLiteral("fix"));
            EXPECT_EQ(call.element, field);
        }
    }
    EXPECT_EQ(appliedSuggestions(), 4);
}

TEST_F(ApplyAllFixes, EqualLocationsKeepTheirOrder) {
    CorrectionProposal first = proposal(7, 1);
    CorrectionProposal second(QStringLiteral("second"));
    second.absoluteElementLocation = 7;
    second.replacements = first.replacements;
    checker->applyPlacedProposals({first, second});
    drive(helper.applyAllFixes(std::nullopt));
    EXPECT_EQ(written(*ax), (QStringList{"at 7", "second"}));
}

TEST_F(ApplyAllFixes, PausesFollowEachAttemptedFixOnly) {
    const struct {
        QString app;
        bool electronWriter;
        std::chrono::milliseconds pause;
    } cases[] = {{slackApplication, true, 200ms}, {wordApplication, false, 16ms}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.app.toStdString());
        focusOn(testCase.app, field);
        RecordingWriter &writer = testCase.electronWriter ? *electron : *ax;
        // The one in the middle has no suggestion and costs no pause.
        checker->applyPlacedProposals(
            {proposal(30, 30), proposal(20, 20, {}), proposal(10, 10, {std::nullopt}), proposal(5, 5)});

        drive(helper.applyAllFixes(std::nullopt));

        ASSERT_EQ(writer.calls.size(), 2u);
        EXPECT_EQ(written(writer), (QStringList{"at 30", "at 5"}));
        EXPECT_EQ(writer.calls[1].at - writer.calls[0].at, testCase.pause);
    }
}

TEST_F(ApplyAllFixes, AFailureIsReportedAndTheRunGoesOn) {
    ax->failures.insert(QStringLiteral("at 12"), ReplacerError::selectedTextValidationFailed);
    checker->applyPlacedProposals({proposal(5, 3), proposal(40, 30), proposal(12, 9)});
    // A match before the failed fix's parsed location but not before the last one.
    setMatches(*checker, {match("m4", 4)});

    drive(helper.applyAllFixes(std::nullopt));

    EXPECT_EQ(written(*ax), (QStringList{"at 40", "at 12", "at 5"}));
    EXPECT_EQ(appliedSuggestions(), 2);
    ASSERT_EQ(reporter->captures().size(), 1u);
    EXPECT_EQ(reporter->captures()[0].scope.contexts().value("Error").value("Summary"),
              QStringLiteral("🖍️🐕🦺 Failed to replace for proposal"));
    // The last written location is that of the fix at 5 (parsed 3): the match at 4 is not before it.
    EXPECT_EQ(pageUps(), 0);
}

TEST_F(ApplyAllFixes, AnEarlierMatchIsPagedToAndScrolledIntoView) {
    const struct {
        const char *name;
        QList<OVCore::TextError> matches;
        QStringList calls;
    } cases[] = {
        {"the last match before the last written place",
         {match("m1", 1), match("m2", 2), match("m9", 9)},
         {"clear", "check com.microsoft.Word", "scroll m2"}},
        {"the first match at the last written place",
         {match("m3", 3), match("m5", 5)},
         {"clear", "check com.microsoft.Word"}},
        {"no matches", {}, {"clear", "check com.microsoft.Word"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        calls.calls.clear();
        poster->clearPosted();
        checker->applyPlacedProposals({proposal(12, 9), proposal(5, 3)});
        setMatches(*checker, testCase.matches);

        drive(helper.applyAllFixes(std::nullopt));

        EXPECT_EQ(calls.calls, testCase.calls);
        EXPECT_EQ(pageUps(), testCase.calls.size() == 3 ? 1 : 0);
    }
}

TEST_F(ApplyAllFixes, NothingToFixStillRechecks) {
    const struct {
        const char *name;
        QList<CorrectionProposal> proposals;
        std::optional<int64_t> cutOff;
        bool logged;
    } cases[] = {
        {"no proposals", {}, std::nullopt, true},
        {"none before the cut-off", {proposal(5, 5)}, 5, true},
        {"none with a suggestion", {proposal(5, 5, {}), proposal(3, 3, {})}, std::nullopt, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        calls.calls.clear();
        log.clear();
        checker->applyPlacedProposals(testCase.proposals);
        // A match at 1 comes before nothing when no fix was written (location 0).
        setMatches(*checker, {match("m1", 1)});

        drive(helper.applyAllFixes(testCase.cutOff));

        EXPECT_EQ(calls.calls, (QStringList{"clear", "check com.microsoft.Word"}));
        EXPECT_EQ(log.lines().contains(
                      QStringLiteral("🖍️🐕🦺applyAllFixes(lastAppliedLocation:) > no proposals to fix")),
                  testCase.logged);
        EXPECT_TRUE(ax->calls.empty());
        EXPECT_EQ(pageUps(), 0);
    }
}

TEST_F(ApplyAllFixes, WordAndPagesWriteIntoTextAreaParts) {
    const AXUIElement own = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("own"), false);
    const struct {
        const char *name;
        QString app;
        std::optional<QString> storedRole;
        bool intoPart;
    } cases[] = {
        {"Word, text area", wordApplication, "AXTextArea", true},
        {"Pages, text area", "com.apple.iWork.Pages", "AXTextArea", true},
        {"Word, static text", wordApplication, "AXStaticText", false},
        {"Mail, text area", "com.apple.mail", "AXTextArea", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        focusOn(testCase.app, field);
        ax->calls.clear();
        CorrectionProposal made = proposal(1, 1);
        made.textPart = TextPart(own, QStringLiteral("own"), std::nullopt, 0, 0, testCase.storedRole,
                                 TextPartType::inline_, ContentParser::defaultTextPartSeparators());
        checker->applyPlacedProposals({made});
        drive(helper.applyAllFixes(std::nullopt));
        ASSERT_EQ(ax->calls.size(), 1u);
        EXPECT_EQ(ax->calls[0].element == own, testCase.intoPart);
    }
}

TEST_F(ApplyAllFixes, WithoutAFocusedElementNothingHappens) {
    focusOn(wordApplication, std::nullopt);
    checker->applyPlacedProposals({proposal(5, 5)});
    drive(helper.applyAllFixes(std::nullopt));
    EXPECT_TRUE(calls.calls.isEmpty());
    EXPECT_TRUE(ax->calls.empty());
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("🖍️🐕🦺applyAllFixes(lastAppliedLocation:) > No focus app or element")));
}

}  // namespace
