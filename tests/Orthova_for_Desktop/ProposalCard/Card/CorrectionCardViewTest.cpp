#include "CardActionsDesktop.h"
#include "CardRender.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardModel.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionItemView.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

CorrectionProposal proposalWith(const QList<std::optional<QString>> &replacements) {
    CorrectionProposal proposal(QStringLiteral("P"));
    proposal.title = QStringLiteral("Title");
    proposal.message = QStringLiteral("Message");
    proposal.text = QStringLiteral("teh");
    for (const auto &value : replacements)
        proposal.replacements.append(OVCore::CoreReplacementProposal(value));
    return proposal;
}

OVCore::TextDiff difference(std::optional<QString> value, bool added = false) {
    OVCore::TextDiff made;
    made.value = std::move(value);
    made.added = added;
    return made;
}

OVCore::TextError engineMatch(const QString &ruleID, const QString &issueType) {
    OVCore::TextError match;
    match.rule.id = ruleID;
    match.rule.issueType = issueType;
    return match;
}

constexpr DiffSegmentKind added = DiffSegmentKind::added;
constexpr DiffSegmentKind removed = DiffSegmentKind::removed;
constexpr DiffSegmentKind unchanged = DiffSegmentKind::unchanged;

TEST(CorrectionCardRows, TheFirstReplacementsWithATextBecomeRowsAndOnlyAnEmptySelectionShowsTheFallback) {
    const std::optional<QString> none;
    const struct {
        const char *name;
        QList<std::optional<QString>> replacements;
        qsizetype limit;
        QList<qsizetype> positions;
        bool fallback;
    } cases[] = {
        {"no replacements", {}, 3, {}, true},
        {"one", {"a"}, 3, {0}, false},
        {"three", {"a", "b", "c"}, 3, {0, 1, 2}, false},
        {"five, the first three listed", {"a", "b", "c", "d", "e"}, 3, {0, 1, 2}, false},
        {"the first without a text", {none, "b", "c"}, 3, {1, 2}, false},
        {"none with a text", {none, none}, 3, {}, false},
        {"limit 0", {"a", "b"}, 0, {}, true},
        {"a negative limit", {"a"}, -1, {}, true},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const CorrectionCardModel model =
            CorrectionCardModel::make(proposalWith(testCase.replacements), testCase.limit);
        QList<qsizetype> positions;
        for (const CorrectionRow &row : model.rows) {
            positions.append(row.position);
            // Only position 0 carries the title, so a missing first text leaves no label line.
            EXPECT_EQ(row.category, row.position == 0 ? std::optional(QStringLiteral("Title")) : std::nullopt);
            EXPECT_EQ(row.replacement, *testCase.replacements[row.position]);
        }
        EXPECT_EQ(positions, testCase.positions);
        EXPECT_EQ(model.showsFallback, testCase.fallback);
    }
}

TEST(CorrectionCardRows, PiecesFollowTheTextDifferencesElseTheReplacementElseTheFlaggedText) {
    CorrectionProposal withDiffs = proposalWith({});
    withDiffs.textDiffs = {difference("in", true), difference("the"), difference("teh"), difference(std::nullopt),
                           difference(std::nullopt, true)};
    EXPECT_EQ(diffPieces(withDiffs, QStringLiteral("in the box")),
              (QList<DiffPiece>{{"in", added}, {"the", unchanged}, {"teh", removed}, {"", unchanged}, {"", added}}));

    const CorrectionProposal plain = proposalWith({});
    const struct {
        const char *replacement;
        DiffPiece piece;
    } cases[] = {
        {"the", {"the", added}}, {" the ", {" the ", added}},            // kept untrimmed
        {"", {"teh", removed}},  {" \t\u00a0\u2003", {"teh", removed}},  // tabs and horizontal spaces are blank
        {"\n", {"\n", added}},                                           // a line break is not
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.replacement);
        EXPECT_EQ(diffPieces(plain, QString::fromUtf8(testCase.replacement)), QList<DiffPiece>{testCase.piece});
    }

    // Rows without text differences fill the width; with them, they keep their pieces' width.
    EXPECT_TRUE(CorrectionCardModel::make(proposalWith({"the"}), 3).rows[0].fillsWidth);
    withDiffs.replacements = {OVCore::CoreReplacementProposal(QStringLiteral("x"))};
    EXPECT_FALSE(CorrectionCardModel::make(withDiffs, 3).rows[0].fillsWidth);
}

TEST(CorrectionCardRows, AddedAndRemovedTextsOfFewerThanThreeCharactersAreChips) {
    const struct {
        const char *text;
        DiffSegmentKind kind;
        bool chip;
    } cases[] = {
        {",", added, true},
        {"ab", removed, true},
        {"abc", added, false},
        {"", removed, true},
        {",", unchanged, false},
        // One user-perceived character of four code units.
        {"👍🏽", added, true},
        {"👍🏽👍🏽👍🏽", added, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ((DiffPiece{QString::fromUtf8(testCase.text), testCase.kind}.isChip()), testCase.chip);
    }
}

TEST(CorrectionCardRows, TheDictionaryRowNeedsAPlainSpellingMatch) {
    AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::serverType);
    const struct {
        const char *name;
        std::optional<OVCore::TextError> match;
        QList<CorrectionAction> actions;
    } cases[] = {
        {"plain spelling",
         engineMatch("HUNSPELL_RULE", "misspelling"),
         {CorrectionAction::ignore, CorrectionAction::addToDictionary, CorrectionAction::more}},
        {"grammar", engineMatch("R", "grammar"), {CorrectionAction::ignore, CorrectionAction::more}},
        {"no engine match", std::nullopt, {CorrectionAction::ignore, CorrectionAction::more}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CorrectionProposal proposal = proposalWith({"the"});
        proposal.coreProposal = testCase.match;
        EXPECT_EQ(CorrectionCardModel::make(proposal, 3).actions, testCase.actions);
        const CorrectionCardView view(proposal, 3, unwiredCardActions());
        EXPECT_EQ(view.findChildren<CorrectionActionButton *>().size(), testCase.actions.size());
    }
}

TEST(CorrectionCardRows, TheMoreRowNamesTheProductWhereverTheTextSaysBrand) {
    EXPECT_EQ(withBrand(QStringLiteral("%{brand} and %{brand}, not %{x} or %{Brand}")),
              QStringLiteral("Orthova and Orthova, not %{x} or %{Brand}"));
    const CorrectionCardView view(proposalWith({}), 3, unwiredCardActions());
    const auto rows = view.findChildren<CorrectionActionButton *>();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last()->label(), QStringLiteral("More from Orthova"));
}

TEST(CorrectionCardRows, TheFallbackMessageStopsAfterThreeLinesAndAtItsWidth) {
    CorrectionProposal proposal = proposalWith({});
    QStringList lines;
    for (int line = 0; line < 10; ++line)
        lines.append(QStringLiteral("Line %1 of a message that goes on.").arg(line));
    proposal.message = lines.join(QLatin1Char('\n'));
    const CorrectionCardView view(proposal, 0, unwiredCardActions());
    const auto *fallback = view.findChild<QWidget *>(QStringLiteral("fallback"));
    ASSERT_NE(fallback, nullptr);
    const auto texts = fallback->findChildren<CardText *>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->text(), QStringLiteral("Title"));
    const CardText &message = *texts[1];
    EXPECT_EQ(message.lineCount(CorrectionCardView::fallbackMessageWidth), 3);
    EXPECT_LE(message.sizeHint().width(), CorrectionCardView::fallbackMessageWidth);
    const CardText firstThree(lines.mid(0, 3).join(QLatin1Char('\n')), {Font::regular14(), {}, true});
    EXPECT_EQ(message.heightForWidth(CorrectionCardView::fallbackMessageWidth),
              firstThree.heightForWidth(CorrectionCardView::fallbackMessageWidth));
    EXPECT_TRUE(view.findChildren<CorrectionItemView *>().isEmpty());
}

class CorrectionCardActionsTest : public CardActionsDesktop {
protected:
    // The focus of the field, now with the element's identifier.
    void identifyFocus(const QString &id) {
        auto focus = *monitor->focus.value();
        focus.id = id;
        monitor->focus.set(focus);
    }
    static CorrectionItemView *row(const QWidget &view, int index) {
        return view.findChildren<CorrectionItemView *>().value(index);
    }
    static CorrectionActionButton *action(const QWidget &view, const QString &label) {
        for (auto *button : view.findChildren<CorrectionActionButton *>())
            if (button->label() == label)
                return button;
        return nullptr;
    }
};

TEST_F(CorrectionCardActionsTest, AcceptHidesWritesAndRecordsOnceTheWriteHasEndedEvenWithTheViewGone) {
    identifyFocus(QStringLiteral("editor-1"));
    writer->duration = 50ms;
    auto view = std::make_unique<CorrectionCardView>(typo({QStringLiteral("test"), QStringLiteral("set")}), 3, actions);
    // Hiding replaces the card's content, as the card window does.
    card->onHide = [&] { view.reset(); };
    ASSERT_NE(row(*view, 1), nullptr);
    row(*view, 1)->click();

    advance(10ms);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(calls.calls, (QStringList{"hide", "write set"}));
    EXPECT_TRUE(events.isEmpty()) << "recorded before the write ended";

    advance(100ms);
    EXPECT_EQ(calls.calls, (QStringList{"hide", "write set", "check org.example.Editor", "clear", "event accepted"}));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].appID, editorApp);
    EXPECT_EQ(events[0].properties, (QVariantMap{{"action", "accepted"},
                                                 {"actionSource", "accept_individual_expanded"},
                                                 {"cardType", "inline-card"},
                                                 {"gcLanguage", "en-US"},
                                                 {"errorCategory", "Spelling"},
                                                 {"suggestionId", "M_1"},
                                                 {"editorId", "editor-1"}}));
}

TEST_F(CorrectionCardActionsTest, AFailedWriteIsStillRecordedAsTheUsersChoice) {
    writer->failures.insert(QStringLiteral("M_1"), ReplacerError::selectedTextValidationFailed);
    CorrectionCardView view(typo(), 3, actions);
    row(view, 0)->click();
    advance(10ms);
    // A text that changed under the card is checked again.
    EXPECT_EQ(calls.calls, (QStringList{"hide", "write test", "check org.example.Editor", "event accepted"}));
}

TEST_F(CorrectionCardActionsTest, IgnoreAndDictionaryHideFirstThenActThenRecord) {
    AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::serverType);
    CorrectionCardView view(typo(), 3, actions);

    action(view, LocalizedText::ErrorCardActionIgnore())->click();
    EXPECT_EQ(calls.calls, (QStringList{"hide", "event ignored"}));
    EXPECT_EQ(events.last().properties.value("actionSource"), "ignored_individual_expanded");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !textFields->calls().isEmpty(); }));
    EXPECT_TRUE(textFields->calls()[0].startsWith(QStringLiteral("ignore HUNSPELL_RULE tset ")));

    // Signed out, the dictionary asks for a sign-in between hiding and recording.
    drain();
    calls.calls.clear();
    account->isLoggedIn.set(false);
    auto *dictionary = action(view, LocalizedText::ErrorCardActionDictionary());
    ASSERT_NE(dictionary, nullptr);
    dictionary->click();
    EXPECT_EQ(calls.calls, (QStringList{"hide", "login", "event add-to-dictionary"}));
    EXPECT_EQ(events.last().properties.value("actionSource"), "clicked-add-to-dictionary");

    account->isLoggedIn.set(true);
    dictionary->click();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return textFields->calls().size() == 2; }));
    EXPECT_TRUE(textFields->calls()[1].startsWith(QStringLiteral("add tset ")));
    account->isLoggedIn.set(false);
}

TEST_F(CorrectionCardActionsTest, MoreOpensTheAssistantAndLeavesTheCardOpen) {
    CorrectionCardView view(typo(), 3, actions);
    view.findChildren<CorrectionActionButton *>().last()->click();
    drain();
    EXPECT_EQ(calls.calls, QStringList{"assistant"});
    EXPECT_EQ(assistant->sources, QList<EditorAssistantOpenSource>{EditorAssistantOpenSource::correctionCard});
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(CorrectionCardActionsTest, WithoutFocusOrEngineMatchTheEventCarriesNoValuesForThem) {
    monitor->focus.set(std::nullopt);
    CorrectionProposal proposal = typo();
    proposal.coreProposal.reset();
    CorrectionCardView view(proposal, 3, actions);
    action(view, LocalizedText::ErrorCardActionIgnore())->click();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].appID, std::nullopt);
    const QVariantMap &properties = events[0].properties;
    EXPECT_EQ(properties.keys(), (QStringList{"action", "actionSource", "cardType", "editorId", "errorCategory",
                                              "gcLanguage", "suggestionId"}));
    for (const char *key : {"editorId", "errorCategory", "gcLanguage"})
        EXPECT_FALSE(properties.value(key).isValid()) << key;
}

TEST(CorrectionCardRenders, ThreeRowsWithAChipAndADiffTheFallbackAndNoDictionary) {
    AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::serverType);
    saveCardRenders(QStringLiteral("correction-three-replacements"), [] {
        CorrectionProposal proposal = proposalWith({",", "the", "then", "ten"});
        proposal.title = QStringLiteral("Possible typo");
        proposal.coreProposal = engineMatch("HUNSPELL_RULE", "misspelling");
        return new CorrectionCardView(proposal, 3, unwiredCardActions());
    });
    saveCardRenders(QStringLiteral("correction-text-diffs-no-dictionary"), [] {
        CorrectionProposal proposal = proposalWith({"in the box", "on the box"});
        proposal.title = QStringLiteral("Grammar");
        proposal.textDiffs = {difference("in", true), difference("the"), difference("teh")};
        proposal.coreProposal = engineMatch("R", "grammar");
        return new CorrectionCardView(proposal, 3, unwiredCardActions());
    });
    // Why the last fix was not written, above the rows, as long as the state says it.
    ProposalCardState::shared()->correctionNotice.set(
        QStringLiteral("Another window came to the front before the correction was written, so nothing was typed."));
    saveCardRenders(QStringLiteral("correction-notice"), [] {
        CorrectionProposal proposal = proposalWith({"test", "taste"});
        proposal.title = QStringLiteral("Spelling mistake");
        proposal.coreProposal = engineMatch("HUNSPELL_RULE", "misspelling");
        auto *view = new CorrectionCardView(proposal, 3, unwiredCardActions());
        EXPECT_NE(view->findChild<QWidget *>(QStringLiteral("notice")), nullptr);
        return view;
    });
    ProposalCardState::shared()->correctionNotice.set(std::nullopt);
    EXPECT_EQ(CorrectionCardView(proposalWith({"test"}), 3, unwiredCardActions())
                  .findChild<QWidget *>(QStringLiteral("notice")),
              nullptr);
    saveCardRenders(QStringLiteral("correction-fallback"), [] {
        CorrectionProposal proposal = proposalWith({});
        proposal.title = QStringLiteral("Consider rephrasing");
        proposal.message = QStringLiteral(
            "This sentence is long and hard to follow. Try splitting it into two or "
            "three shorter sentences, each with one idea, so that readers keep up "
            "with it; the fourth line of this message is never shown.");
        return new CorrectionCardView(proposal, 3, unwiredCardActions());
    });
}

}  // namespace
