#include "AICursorTestDesktop.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "SlotCursorNeighbours.h"

#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AICursor/impl/OfferLifecycle.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;

namespace {

class OfferLifecycleTest : public AICursorTestDesktop {
protected:
    OfferLifecycleTest() {
        QObject::connect(&cursor, &DesktopAICursor::willChange, [this] { ++notifications; });
    }

    static OfferSnapshot settledAt(std::optional<TextRange> range, bool settled = true) {
        OfferSnapshot snapshot;
        snapshot.settledRange = settled ? range : std::nullopt;
        snapshot.isSettled = settled;
        return snapshot;
    }
    static OfferSnapshot cardOpen() {
        OfferSnapshot snapshot = settledAt(TextRange{10, 5});
        snapshot.proposalCardOpen = true;
        return snapshot;
    }

    DesktopAICursor cursor{cursorNeighboursOverSlots()};
    bool matches = true;
    QList<bool> asked;  // currentlyVisible of every snapshot the rule saw
    OfferSnapshot live;
    OfferLifecycle lifecycle{cursor,
                             [this](const OfferSnapshot &snapshot) {
                                 asked.append(snapshot.currentlyVisible);
                                 return matches;
                             },
                             [this] { return live; }};
    int notifications = 0;
};

TEST_F(OfferLifecycleTest, FollowsItsTransitionTable) {
    QList<bool> expanded;
    lifecycle.onExpandedChange = [&expanded](bool value) { expanded.append(value); };
    LogCapture log{{.category = QStringLiteral("OfferLifecycle")}};

    lifecycle.evaluate(settledAt(TextRange{10, 5}));
    EXPECT_TRUE(lifecycle.visible());
    EXPECT_TRUE(lifecycle.expanded());
    EXPECT_EQ(lifecycle.rangeWhenShown(), (TextRange{10, 5}));

    lifecycle.evaluate(settledAt(TextRange{10, 5}));
    EXPECT_EQ(notifications, 1) << "two true evaluations notify once";

    asked.clear();
    lifecycle.evaluate(cardOpen());
    EXPECT_FALSE(lifecycle.visible());
    EXPECT_TRUE(asked.isEmpty()) << "an open card hides without asking the rule";
    EXPECT_EQ(lifecycle.rangeWhenShown(), std::nullopt);

    lifecycle.evaluate(cardOpen());
    matches = false;
    lifecycle.evaluate(settledAt(TextRange{1, 1}));
    EXPECT_EQ(notifications, 2) << "hidden stays hidden without a notification";

    matches = true;
    lifecycle.evaluate(settledAt(TextRange{1, 1}));
    matches = false;
    lifecycle.evaluate(settledAt(TextRange{1, 1}));
    EXPECT_FALSE(lifecycle.visible());
    EXPECT_EQ(lifecycle.rangeWhenShown(), std::nullopt);
    EXPECT_EQ(expanded, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(log.lines(), (QStringList{"visible false → true", "visible true → false", "visible false → true",
                                        "visible true → false"}));
}

TEST_F(OfferLifecycleTest, StillAtRangeUntilTheSelectionSettlesElsewhere) {
    lifecycle.evaluate(settledAt(TextRange{10, 5}));
    asked.clear();
    lifecycle.evaluate(settledAt(TextRange{40, 0}, false));
    lifecycle.evaluate(settledAt(TextRange{10, 5}));
    EXPECT_EQ(asked, (QList<bool>{true, true}));
    EXPECT_EQ(lifecycle.rangeWhenShown(), (TextRange{10, 5})) << "unsettled keeps the range";
    lifecycle.evaluate(settledAt(TextRange{40, 0}));
    EXPECT_EQ(asked.last(), false);
    EXPECT_EQ(lifecycle.rangeWhenShown(), (TextRange{40, 0}));
}

TEST_F(OfferLifecycleTest, ASettledAbsentRangeCountsAsStillThere) {
    lifecycle.evaluate(settledAt(std::nullopt));
    EXPECT_TRUE(lifecycle.visible());
    EXPECT_EQ(lifecycle.rangeWhenShown(), std::nullopt);
    asked.clear();
    lifecycle.evaluate(settledAt(TextRange{3, 3}));
    EXPECT_EQ(asked, QList<bool>{true});
}

TEST_F(OfferLifecycleTest, EvaluatesOnTheFrameAfterATrigger) {
    lifecycle.start();
    frames(5);
    EXPECT_TRUE(lifecycle.visible()) << "the queued first values are a trigger";
    const qsizetype evaluations = asked.size();
    // Its own transition notified the cursor, which is a trigger too.
    EXPECT_EQ(evaluations, 2);
    frames(3);
    EXPECT_EQ(asked.size(), evaluations) << "no trigger, no evaluation";
    card->activeProposal.set(card->activeProposal.value());
    live.proposalCardOpen = true;
    frames(1);
    EXPECT_FALSE(lifecycle.visible());
}

TEST_F(OfferLifecycleTest, AReleasedLifecycleLeavesAFrameCallbackThatDoesNothing) {
    auto shortLived = std::make_unique<OfferLifecycle>(
        cursor, [this](const OfferSnapshot &) { return matches; }, [this] { return live; });
    shortLived->start();
    shortLived.reset();
    frames(3);
    EXPECT_EQ(notifications, 0);
}

TEST_F(OfferLifecycleTest, CountsIssuesThatOverlapTheMappedRange) {
    const AXUIElement field = desktop->addElement(launch(notes), QStringLiteral("AXTextArea"));
    const QString text = QStringLiteral("I has a apple. It is red.");
    desktop->setText(field, text);
    focusOn(notes, field);
    parseAsOnePart(field, text);
    const auto issue = [](int64_t start, int64_t length) {
        OVCore::TextError made;
        made.start = start;
        made.length = length;
        made.end = start + length;
        return made;
    };
    setMatches(*checker, {issue(2, 3), issue(6, 1), issue(15, 2)});

    EXPECT_EQ(overlappingIssueCount(std::nullopt), 0);
    EXPECT_EQ(overlappingIssueCount(TextRange{0, 14}), 2);
    EXPECT_EQ(overlappingIssueCount(TextRange{7, 8}), 0) << "touching on both sides";
    EXPECT_EQ(overlappingIssueCount(TextRange{100, 2}), 0) << "no text part there";
    monitor->focus.set(std::nullopt);
    EXPECT_EQ(overlappingIssueCount(TextRange{0, 14}), 0) << "nothing to map with";
}

}  // namespace
