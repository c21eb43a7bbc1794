#include "EditorAssistantTestDesktop.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantFixAllButton.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantProposalCard.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorWritingAssistantView.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"

#include "support/ViewRender.h"

using namespace Orthova;
using namespace std::chrono_literals;
using Form = EditorWritingAssistantView::Form;
using Status = Checker::Status;
using ContentParser::ParsedTree;
using ContentParser::TextPart;

namespace {

const QString tabWriter = QStringLiteral("org.example.Writer");

class SidebarWritingTab : public EditorAssistantTestDesktop {
protected:
    SidebarWritingTab()
        : window(launch(tabWriter)),
          field(addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has teh cat"))) {
        focusOn(tabWriter, field);
    }
    ParsedTree treeWithText() const {
        return ParsedTree(
            {TextPart(field, QStringLiteral("I has teh cat"), std::nullopt, 0, 0, QStringLiteral("AXTextArea"),
                      ContentParser::TextPartType::inline_, ContentParser::defaultTextPartSeparators())},
            {}, {});
    }
    void showMatches(const QList<OVCore::TextError> &matches, Status status = Status::proposals({.grammar = 2}, {})) {
        QList<CorrectionProposal> proposals;
        for (const OVCore::TextError &match : matches)
            proposals.append(sidebarProposal(match));
        checker->applyResult({.parsedTree = treeWithText(), .coreProposals = matches, .correctionProposals = proposals},
                             status);
        drain();
    }
    static QStringList cardIDs(const EditorWritingAssistantView &view) {
        QStringList ids;
        for (const EditorAssistantProposalCard *card : view.cards())
            ids.append(card->match().id);
        return ids;
    }

    const OVCore::TextError has = sidebarMatch(QStringLiteral("a"), QStringLiteral("has"),
                                               QStringLiteral("I |has| teh cat"), {QStringLiteral("have")}, 2);
    const OVCore::TextError teh = sidebarMatch(QStringLiteral("b"), QStringLiteral("teh"),
                                               QStringLiteral("I has |teh| cat"), {QStringLiteral("the")}, 6);
    const Platform::AXUIElement window;
    const Platform::AXUIElement field;
};

TEST_F(SidebarWritingTab, ShowsTheFormTheCheckCallsFor) {
    const struct {
        const char *name;
        Status status;
        bool proposals;
        bool text;
        Form form;
        QString emptyText;
    } cases[] = {
        {"checking without proposals", Status::Case::checking, false, true, Form::loading, {}},
        {"checking with proposals", Status::Case::checking, true, true, Form::list, {}},
        {"no text", Status::Case::done, false, false, Form::empty, LocalizedText::EditorAssistantStateNoText()},
        {"text without issues", Status::proposals({}, {}), false, true, Form::empty,
         LocalizedText::EditorAssistantStateAllGood()},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        checker->resetProposals();
        EditorWritingAssistantView view(state);
        checker->applyResult(
            {.parsedTree = testCase.text ? treeWithText() : ParsedTree(),
             .coreProposals = testCase.proposals ? QList{has, teh} : QList<OVCore::TextError>{},
             .correctionProposals =
                 testCase.proposals ? QList{sidebarProposal(has), sidebarProposal(teh)} : QList<CorrectionProposal>{}},
            testCase.status);
        drain();
        EXPECT_EQ(view.form(), testCase.form);
        EXPECT_EQ(view.currentIndex(), int(testCase.form));
        if (testCase.form == Form::empty) {
            EXPECT_EQ(view.emptyText(), testCase.emptyText);
        }
        if (testCase.form == Form::list) {
            EXPECT_EQ(cardIDs(view), (QStringList{"a", "b"}));
        }
    }
}

TEST_F(SidebarWritingTab, CardsFollowTheEngineOrderAndOutliveAPublish) {
    EditorWritingAssistantView view(state);
    showMatches({has, teh});
    EditorAssistantProposalCard *first = view.cards().first();
    first->setHovered(true);
    first->selectFix(QStringLiteral("had"));

    OVCore::TextError moved = has;
    moved.start = 9;
    showMatches({teh, moved});
    EXPECT_EQ(cardIDs(view), (QStringList{"b", "a"}));
    EXPECT_EQ(view.cards().last(), first);
    EXPECT_TRUE(first->isHovered());
    EXPECT_EQ(first->selectedFix(), "had");
    EXPECT_EQ(first->match().start, 9);

    showMatches({teh});
    EXPECT_EQ(cardIDs(view), QStringList{"b"});
}

TEST_F(SidebarWritingTab, ASelectionScrollsAndShowsTheProposalTwice) {
    EditorWritingAssistantView view(state);
    showMatches({has, teh});
    calls.calls.clear();
    cardState->start = clock->now();

    view.cards().first()->toggleSelection();
    for (int step = 0; step < 600; ++step)
        advance(1ms);
    EXPECT_EQ(calls.calls, (QStringList{"hide", "scroll a always", "show a at 0", "show a at 500"}));
    ASSERT_EQ(tracker->events.size(), 1);
    EXPECT_EQ(tracker->events[0].event, TrackerEvent::selected_floating_sidebar_match);
    EXPECT_EQ(tracker->events[0].context, TrackerContext::floating_sidebar);
    EXPECT_EQ(tracker->events[0].appID, AppInfo{tabWriter}.localizedName());

    calls.calls.clear();
    view.cards().first()->toggleSelection();
    EXPECT_EQ(calls.calls, QStringList{"clear"});
}

TEST_F(SidebarWritingTab, AQuickSecondSelectionLetsTheFirstTasksLateUpdateRun) {
    EditorWritingAssistantView view(state);
    showMatches({has, teh});
    calls.calls.clear();
    cardState->start = clock->now();

    view.cards()[0]->toggleSelection();
    drain();
    advance(100ms);
    view.cards()[1]->toggleSelection();
    for (int step = 0; step < 600; ++step)
        advance(1ms);
    EXPECT_EQ(calls.calls.filter("show"),
              (QStringList{"show a at 0", "show b at 100", "show a at 500", "show b at 600"}));
}

TEST_F(SidebarWritingTab, OutsideTheListSelectionsMoveNothing) {
    checker->status.set(Status::Case::checking);
    EditorWritingAssistantView view(state);
    ASSERT_EQ(view.form(), Form::loading);
    state.selectedProposal.set(has);
    state.selectedProposal.set(std::nullopt);
    for (int step = 0; step < 10; ++step)
        advance(100ms);
    EXPECT_TRUE(calls.calls.isEmpty());
    EXPECT_TRUE(tracker->events.isEmpty());
}

// The closed sidebar clears its selection at every focus it sees, the same focus again
// included: a card opened meanwhile (by a shortcut, say) must stay.
TEST_F(SidebarWritingTab, OnlyAChangedSelectionMovesTheCard) {
    EditorWritingAssistantView view(state);
    showMatches({has, teh});
    calls.calls.clear();
    state.selectedProposal.set(std::nullopt);
    advance(100ms);
    EXPECT_TRUE(calls.calls.isEmpty()) << calls.calls.join(", ").toStdString();

    state.selectedProposal.set(has);
    state.selectedProposal.set(has);
    state.selectedProposal.set(std::nullopt);
    state.selectedProposal.set(std::nullopt);
    for (int step = 0; step < 10; ++step)
        advance(100ms);
    EXPECT_EQ(calls.calls.filter("scroll").size(), 1) << calls.calls.join(", ").toStdString();
    EXPECT_EQ(calls.calls.filter("clear").size(), 1) << calls.calls.join(", ").toStdString();
}

TEST_F(SidebarWritingTab, Renders) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? "dark" : "light";
        EditorWritingAssistantView view(state);
        view.resize(360, 520);
        checker->resetProposals();
        checker->status.set(Status::Case::checking);
        drain();
        TestSupport::saveRender(view, QStringLiteral("editor-assistant/writing-loading-%1.png").arg(suffix));
        showMatches({has, teh});
        view.cards().first()->toggleSelection();
        drain();
        TestSupport::saveRender(view, QStringLiteral("editor-assistant/writing-list-%1.png").arg(suffix));
        state.selectedProposal.set(std::nullopt);
        checker->applyResult({.parsedTree = treeWithText()}, Status::proposals({}, {}));
        drain();
        TestSupport::saveRender(view, QStringLiteral("editor-assistant/writing-all-good-%1.png").arg(suffix));
        checker->applyResult({}, Status::Case::done);
        drain();
        TestSupport::saveRender(view, QStringLiteral("editor-assistant/writing-no-text-%1.png").arg(suffix));
        advance(1s);
    }
}

}  // namespace
