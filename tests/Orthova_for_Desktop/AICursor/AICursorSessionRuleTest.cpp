#include "Orthova_for_Desktop/AICursor/impl/AICursorSessionRule.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace Orthova;
using Platform::TextRange;
using Kind = AICursorProviderKind;
using Decision = AICursorSessionRule::Decision;
using Fact = AICursorSessionRule::ProviderFact;

namespace {

const TextRange lockedAt{10, 5};
const TextRange movedTo{40, 0};

TEST(AICursorSessionRule, DecidesByTheFirstMatchingRow) {
    const Fact grammar{Kind::proactiveFixGrammar, true, TextRange{1, 2}};
    const Fact hiddenDefault{Kind::useAI, false, lockedAt};
    const Fact defaultAtLocked{Kind::useAI, true, lockedAt};
    const Fact defaultElsewhere{Kind::useAI, true, TextRange{3, 3}};
    const Fact defaultWithoutRange{Kind::useAI, true, std::nullopt};
    const Fact hiddenPaste{Kind::useAIOnPaste, false, lockedAt};
    const struct {
        const char *name;
        QList<Fact> facts;
        std::optional<Kind> current;
        Decision applied;
        std::optional<TextRange> selection;
        bool settled;
        bool checked;
        Decision expected;
    } cases[] = {
        {"nothing current, nothing visible", {hiddenDefault}, std::nullopt, {}, lockedAt, true, true, {}},
        {"nothing current, the first visible wins",
         {grammar, defaultAtLocked},
         std::nullopt,
         {},
         lockedAt,
         true,
         true,
         {Kind::proactiveFixGrammar, TextRange{1, 2}, false}},
        {"the current offer without a range keeps the lockedAt one",
         {defaultWithoutRange},
         Kind::useAI,
         {Kind::useAI, lockedAt, false},
         lockedAt,
         true,
         true,
         {Kind::useAI, lockedAt, false}},
        {"the current offer still at the lockedAt range stays",
         {grammar, defaultAtLocked},
         Kind::useAI,
         {Kind::useAI, lockedAt, false},
         lockedAt,
         true,
         true,
         {Kind::useAI, lockedAt, false}},
        {"the current offer moved on: switch",
         {grammar, defaultElsewhere},
         Kind::useAI,
         {Kind::useAI, lockedAt, false},
         lockedAt,
         true,
         true,
         {Kind::proactiveFixGrammar, TextRange{1, 2}, false}},
        {"hold while the selection covers the lockedAt range",
         {hiddenDefault},
         Kind::useAI,
         {Kind::useAI, lockedAt, false},
         lockedAt,
         true,
         true,
         {Kind::useAI, lockedAt, true}},
        {"hold while unsettled",
         {hiddenDefault},
         Kind::useAI,
         {Kind::useAI, lockedAt, false},
         movedTo,
         false,
         true,
         {Kind::useAI, lockedAt, true}},
        {"hold while checking",
         {hiddenDefault},
         Kind::useAI,
         {Kind::useAI, lockedAt, false},
         movedTo,
         true,
         false,
         {Kind::useAI, lockedAt, true}},
        {"released once settled and checked",
         {hiddenDefault},
         Kind::useAI,
         {Kind::useAI, lockedAt, true},
         movedTo,
         true,
         true,
         {}},
        {"no hold for a paste",
         {hiddenPaste},
         Kind::useAIOnPaste,
         {Kind::useAIOnPaste, lockedAt, false},
         lockedAt,
         true,
         true,
         {}},
        {"no hold for the humanizer",
         {Fact{Kind::proactiveHumanize, false, lockedAt}},
         Kind::proactiveHumanize,
         {Kind::proactiveHumanize, lockedAt, false},
         lockedAt,
         true,
         true,
         {}},
        {"no hold from an absent lockedAt range",
         {hiddenDefault},
         Kind::useAI,
         {Kind::useAI, std::nullopt, false},
         lockedAt,
         false,
         false,
         {}},
        {"no hold without a selection",
         {hiddenDefault},
         Kind::useAI,
         {Kind::useAI, lockedAt, false},
         std::nullopt,
         false,
         false,
         {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Decision decision = AICursorSessionRule::decide(testCase.facts, testCase.current, testCase.applied,
                                                              testCase.selection, testCase.settled, testCase.checked);
        EXPECT_EQ(decision.activeID, testCase.expected.activeID);
        EXPECT_EQ(decision.lockedRange, testCase.expected.lockedRange);
        EXPECT_EQ(decision.isHold, testCase.expected.isHold);
    }
}

TEST(AICursorSessionRule, AFreshShowIsANewOfferOrRangeWithoutHold) {
    const struct {
        const char *name;
        std::optional<Kind> previousID;
        std::optional<TextRange> previousRange;
        Decision decision;
        bool fresh;
    } cases[] = {
        {"none", Kind::useAI, lockedAt, {}, false},
        {"another offer", Kind::useAI, lockedAt, {Kind::useAIOnPaste, lockedAt, false}, true},
        {"from none", std::nullopt, std::nullopt, {Kind::useAI, std::nullopt, false}, true},
        {"another range", Kind::useAI, lockedAt, {Kind::useAI, movedTo, false}, true},
        {"a range where there was none", Kind::useAI, std::nullopt, {Kind::useAI, lockedAt, false}, true},
        {"the same offer and range", Kind::useAI, lockedAt, {Kind::useAI, lockedAt, false}, false},
        {"both absent", Kind::useAI, std::nullopt, {Kind::useAI, std::nullopt, false}, false},
        {"a hold", Kind::useAI, std::nullopt, {Kind::useAI, lockedAt, true}, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(AICursorSessionRule::isFreshShow(testCase.previousID, testCase.previousRange, testCase.decision),
                  testCase.fresh);
    }
}

}  // namespace
