#include "EditorAssistantTestDesktop.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantProposalCard.h"

#include "support/ViewRender.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

using namespace Orthova;
using namespace std::chrono_literals;
using Action = EditorAssistantProposalCard::Action;

namespace {

const QString cardWriter = QStringLiteral("org.example.Writer");

// The message as runs: "[~struck]", "[+bold]", plain text as it is.
QString messageRuns(const OVCore::TextError &match, const std::optional<QString> &fix) {
    QTextDocument document;
    EditorAssistantProposalCard::fillMessage(document, match, fix);
    QString runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const QString text = fragment.fragment().text();
            if (format.fontStrikeOut())
                runs += "[~" + text + "]";
            else if (format.fontWeight() == QFont::Bold)
                runs += "[+" + text + "]";
            else
                runs += text;
        }
    }
    return runs;
}

class SidebarProposalCard : public EditorAssistantTestDesktop {
protected:
    SidebarProposalCard()
        : window(launch(cardWriter)),
          field(addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has teh cat"))) {
        focusOn(cardWriter, field);
    }
    void focusWithID(const std::optional<QString> &id) {
        auto focus = monitor->focus.value();
        focus->id = id;
        monitor->focus.set(focus);
    }

    const OVCore::TextError teh =
        sidebarMatch(QStringLiteral("a"), QStringLiteral("teh"), QStringLiteral("I has |teh| cat"),
                     {QStringLiteral("the"), QStringLiteral("tea")}, 6);
    const Platform::AXUIElement window;
    const Platform::AXUIElement field;
};

TEST_F(SidebarProposalCard, MessageRunsShowTheChangeInPlace) {
    const struct {
        const char *name;
        OVCore::TextError match;
        QString runs;
    } cases[] = {
        {"normal", teh, "I has [~teh][+ the] cat"},
        {"empty original", sidebarMatch("i", "", "I has || cat", {QStringLiteral("a")}), "I has [+a] cat"},
        {"no fixes", sidebarMatch("n", "teh", "I has |teh| cat", {}), "I has [~teh][+ ] cat"},
        {"deletion", sidebarMatch("d", " ", "I like it| |, really", {QStringLiteral("")}), "I like it[~ ], really"},
        {"first fix without value", sidebarMatch("v", "teh", "I has |teh| cat", {std::nullopt, QStringLiteral("x")}),
         "I has [~teh][+ ] cat"},
        {"no marker", sidebarMatch("m", "teh", "I has teh cat", {QStringLiteral("the")}), "I has teh cat"},
        {"markup stays text", sidebarMatch("h", "teh", "<b>|teh|</b> &amp;", {QStringLiteral("<i>")}),
         "<b>[~teh][+ <i>]</b> &amp;"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(messageRuns(testCase.match, EditorAssistantProposalCard::shownFix(testCase.match, std::nullopt)),
                  testCase.runs);
    }
}

TEST_F(SidebarProposalCard, SelectingOneCollapsesTheOtherAndAChosenFixSurvivesACollapse) {
    const OVCore::TextError other =
        sidebarMatch(QStringLiteral("b"), QStringLiteral("cat"), QStringLiteral("teh |cat|"), {QStringLiteral("cats")});
    EditorAssistantProposalCard first(state, teh);
    EditorAssistantProposalCard second(state, other);
    first.toggleSelection();
    EXPECT_TRUE(first.isSelected());
    EXPECT_TRUE(first.showsOptions());
    EXPECT_TRUE(first.showsActions());

    second.toggleSelection();
    EXPECT_FALSE(first.isSelected());
    EXPECT_FALSE(first.showsActions());
    EXPECT_TRUE(second.isSelected());
    EXPECT_EQ(second.selectedFix(), "cats");
    // One fix: no options to choose from.
    EXPECT_FALSE(second.showsOptions());
    // Only plain spelling matches offer the dictionary.
    EXPECT_FALSE(second.showsDictionaryButton());

    first.toggleSelection();
    first.selectFix(QStringLiteral("tea"));
    first.toggleSelection();
    EXPECT_FALSE(state.selectedProposal.value().has_value());
    EXPECT_EQ(first.selectedFix(), "tea");
    EXPECT_EQ(messageRuns(teh, EditorAssistantProposalCard::shownFix(teh, first.selectedFix())),
              "I has [~teh][+ tea] cat");

    // Hovered and collapsed: the quick actions.
    first.setHovered(true);
    EXPECT_TRUE(first.showsHoverBar());
    first.toggleSelection();
    EXPECT_FALSE(first.showsHoverBar());
}

TEST_F(SidebarProposalCard, ApplyScrollsToAnUnpositionedMatchAndAppliesOnce) {
    EditorAssistantProposalCard card(state, teh);
    navigation->onScroll = [&] { checker->applyPlacedProposals({sidebarProposal(teh)}); };
    const auto elapsed = drive(card.applyFix());
    ASSERT_EQ(ax->calls.size(), 1u);
    EXPECT_EQ(ax->calls[0].replacement, "the");
    EXPECT_EQ(ax->calls[0].proposalID, "a");
    EXPECT_EQ(calls.calls.filter("scroll"), QStringList{"scroll a"});
    EXPECT_GE(elapsed, 500ms);
    EXPECT_EQ(tracker->events.size(), 1);

    // Positioned already: no scroll.
    calls.calls.clear();
    drive(card.applyFix());
    EXPECT_TRUE(calls.calls.filter("scroll").isEmpty());
    EXPECT_EQ(ax->calls.size(), 2u);
}

TEST_F(SidebarProposalCard, FailuresLogAndRecordNothing) {
    EditorAssistantProposalCard unpositioned(state, teh);
    drive(unpositioned.applyFix());
    drive(unpositioned.ignore());
    EditorAssistantProposalCard fixless(state, sidebarMatch("n", "teh", "I has |teh| cat", {}));
    drive(fixless.applyFix());

    EXPECT_TRUE(log.lines().contains("applyFix() > could not get correction proposal"));
    EXPECT_TRUE(log.lines().contains("ignore() > could not get correction proposal"));
    EXPECT_TRUE(log.lines().contains("applyFix() > no fixes in proposal"));
    // The fixless card never asked for a scroll.
    EXPECT_EQ(calls.calls.filter("scroll"), (QStringList{"scroll a", "scroll a"}));
    EXPECT_TRUE(ax->calls.empty());
    EXPECT_TRUE(textFields->calls().isEmpty());
    EXPECT_TRUE(tracker->events.isEmpty());
}

TEST_F(SidebarProposalCard, EventsFollowTheSelectionAndTheFocus) {
    checker->applyPlacedProposals({sidebarProposal(teh)});
    EditorAssistantProposalCard card(state, teh);
    const auto common = [&](const char *action, const char *source, const char *cardType, QVariant editor) {
        return QVariantMap{{"action", action},
                           {"actionSource", source},
                           {"cardType", cardType},
                           {"gcLanguage", "en-US"},
                           {"errorCategory", "Spelling mistake"},
                           {"suggestionId", "a"},
                           {"editorId", editor}};
    };
    const struct {
        const char *name;
        bool selected;
        std::optional<QString> focusID;
        bool focused;
        Action action;
        QVariantMap properties;
    } cases[] = {
        {"accept collapsed", false, "field-1", true, Action::accept,
         common("accepted", "accept_individual_collapsed", "collapsed-card", "field-1")},
        {"accept expanded", true, "field-1", true, Action::accept,
         common("accepted", "accept_individual_expanded", "expanded-card", "field-1")},
        {"ignore collapsed, focus without id", false, std::nullopt, true, Action::ignore,
         common("ignored", "ignored_individual_collapsed", "collapsed-card", QVariant())},
        {"ignore expanded, nothing focused", true, std::nullopt, false, Action::ignore,
         common("ignored", "ignored_individual_expanded", "expanded-card", QVariant())},
        {"dictionary expanded",
         true,
         "field-1",
         true,
         Action::addToDictionary,
         {{"action", "add-to-dictionary"},
          {"actionSource", "clicked-add-to-dictionary"},
          {"cardType", "expanded-card"}}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        tracker->events.clear();
        focusOn(cardWriter, field);
        focusWithID(testCase.focusID);
        if (!testCase.focused)
            monitor->focus.set(std::nullopt);
        state.selectedProposal.set(testCase.selected ? std::optional(teh) : std::nullopt);
        switch (testCase.action) {
        case Action::accept:
            drive(card.applyFix());
            break;
        case Action::ignore:
            drive(card.ignore());
            break;
        case Action::addToDictionary:
            card.addToDictionary();
            break;
        }
        ASSERT_EQ(tracker->events.size(), 1);
        const auto &event = tracker->events.first();
        EXPECT_EQ(event.event, TrackerEvent::card_interaction);
        EXPECT_EQ(event.context, TrackerContext::suggestion_card);
        EXPECT_EQ(event.appID, testCase.focused ? std::optional(cardWriter) : std::nullopt);
        EXPECT_EQ(event.properties, testCase.properties);
    }
}

TEST_F(SidebarProposalCard, ThePointerMovesAfterTheAcceptEvent) {
    checker->applyPlacedProposals({sidebarProposal(teh)});
    EditorAssistantProposalCard card(state, teh);
    std::optional<std::size_t> movesAtEvent;
    tracker->onEvent = [&] { movesAtEvent = poster->pointerMoves().size(); };
    drive(card.applyFix());
    EXPECT_EQ(movesAtEvent, 0u);
    ASSERT_EQ(poster->pointerMoves().size(), 1u);
    EXPECT_EQ(poster->pointerMoves()[0], QCursor::pos());
}

// Laid out before its first paint, as the sidebar lays out a new card: every line of a message
// that wraps is inside the card.
TEST_F(SidebarProposalCard, AWrappedMessageShowsWholeLines) {
    const OVCore::TextError wrapped = sidebarMatch(
        QStringLiteral("w"), QStringLiteral("Their"),
        QStringLiteral("|Their| is a problem here, in a sentence that runs on and on over a few lines of the sidebar"),
        {QStringLiteral("There")});
    EditorAssistantProposalCard card(state, wrapped);
    card.resize(260, card.heightForWidth(260));
    card.layout()->activate();
    const QWidget *message = card.findChild<QWidget *>(QStringLiteral("ProposalCardMessage"));
    ASSERT_NE(message, nullptr);
    QTextDocument document;
    EditorAssistantProposalCard::fillMessage(document, wrapped, QStringLiteral("There"));
    document.setTextWidth(message->width());
    const int wholeLines = int(std::ceil(document.size().height()));
    ASSERT_GT(wholeLines, 2 * QFontMetrics(document.defaultFont()).lineSpacing()) << "the message wraps";
    EXPECT_GE(message->height(), wholeLines);
    EXPECT_LE(message->geometry().bottom(), card.height());
}

TEST_F(SidebarProposalCard, Renders) {
    const OVCore::TextError grammar = sidebarMatch(QStringLiteral("g"), QStringLiteral("has"),
                                                   QStringLiteral("I |has| a cat that sits on the mat all day."),
                                                   {QStringLiteral("have"), QStringLiteral("had")});
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? "dark" : "light";
        const struct {
            const char *name;
            bool hovered;
            bool selected;
        } looks[] = {{"collapsed", false, false}, {"hovered", true, false}, {"expanded", false, true}};
        for (const auto &look : looks) {
            state.selectedProposal.set(std::nullopt);
            EditorAssistantProposalCard card(state, grammar);
            card.setHovered(look.hovered);
            if (look.selected)
                card.toggleSelection();
            card.resize(340, card.sizeHint().height());
            card.resize(340, card.heightForWidth(340) > 0 ? card.heightForWidth(340) : card.sizeHint().height());
            TestSupport::saveRender(card, QStringLiteral("editor-assistant/card-%1-%2.png").arg(look.name, suffix));
        }
    }
}

}  // namespace
