#include "AICursorTestDesktop.h"
#include "SlotCursorNeighbours.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorSubmissionID.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;
using Kind = AICursorProviderKind;

namespace {

const TextRange locked{10, 5};

class AICursorActiveProviderTest : public AICursorTestDesktop {
protected:
    FakeProvider &provider(Kind kind) { return providerOf<FakeProvider>(cursor, kind); }
    AICursorActiveProvider &selector() { return cursor.content(); }
    void click() { Q_EMIT events->onClickEvent(GlobalEvent{}, nullptr); }

    DesktopAICursor cursor{
        cursorNeighboursOverSlots(), [this](DesktopAICursor &) {
            DesktopAICursor::Providers made;
            made.push_back(std::make_shared<FakeProvider>(Kind::proactiveFixGrammar, *selectionAnchor));
            made.push_back(std::make_shared<FakeProvider>(Kind::useAIOnPaste, *pasteAnchor));
            made.push_back(std::make_shared<FakeProvider>(Kind::useAI, *selectionAnchor));
            return made;
        }};
    std::unique_ptr<FakeAnchor> selectionAnchor = std::make_unique<FakeAnchor>(cursor);
    std::unique_ptr<FakeAnchor> pasteAnchor = std::make_unique<FakeAnchor>(cursor);
};

TEST_F(AICursorActiveProviderTest, TheFirstVisibleOfferWinsAndTheLockedRangeHolds) {
    provider(Kind::useAI).visible = true;
    provider(Kind::useAI).range = locked;
    selector().selectProvider();
    EXPECT_EQ(cursor.activeProviderKind(), Kind::useAI);
    EXPECT_EQ(selector().appliedDecision().lockedRange, locked);

    provider(Kind::proactiveFixGrammar).visible = true;
    provider(Kind::proactiveFixGrammar).range = TextRange{0, 3};
    selector().selectProvider();
    EXPECT_EQ(cursor.activeProviderKind(), Kind::useAI) << "still at the locked range";

    provider(Kind::useAI).range.reset();
    selector().selectProvider();
    EXPECT_EQ(cursor.activeProviderKind(), Kind::proactiveFixGrammar) << "its session left the locked range";
    EXPECT_EQ(provider(Kind::useAI).calls, (QStringList{"activate", "deactivate"}));
    EXPECT_EQ(provider(Kind::proactiveFixGrammar).calls, QStringList{"activate"});

    provider(Kind::proactiveFixGrammar).range.reset();
    selector().selectProvider();
    EXPECT_EQ(selector().appliedDecision().lockedRange, (TextRange{0, 3})) << "an absent session range keeps the lock";
}

TEST_F(AICursorActiveProviderTest, AClickFulfilsTheRoleUntilAFreshShow) {
    FakeProvider &useAI = provider(Kind::useAI);
    useAI.visible = true;
    useAI.range = locked;
    selector().selectProvider();
    ASSERT_TRUE(cursor.isOfferShowing());

    int signals = 0;
    QObject::connect(&cursor, &DesktopAICursor::willChange, [&signals] { ++signals; });
    click();
    EXPECT_TRUE(selector().isRoleFulfilled());
    EXPECT_FALSE(cursor.isOfferShowing());
    EXPECT_EQ(signals, 1);
    Q_EMIT events->onKeyboardCommandEvent();
    EXPECT_EQ(signals, 1) << "already fulfilled";

    selector().apply({Kind::useAI, locked, true});
    EXPECT_TRUE(selector().isRoleFulfilled()) << "a hold keeps it";
    selector().apply({Kind::useAI, TextRange{20, 4}, false});
    EXPECT_FALSE(selector().isRoleFulfilled()) << "a new range shows afresh";
    EXPECT_EQ(signals, 2);

    useAI.visible = false;
    selector().apply({Kind::useAI, TextRange{20, 4}, false});
    Q_EMIT events->onKeyboardCommandEvent();
    EXPECT_FALSE(selector().isRoleFulfilled()) << "nothing shows, nothing to fulfil";
}

TEST_F(AICursorActiveProviderTest, ASwitchToNoneDeactivatesAndDrawsANewIdentifier) {
    LogCapture log{{.category = QStringLiteral("AICursorActiveProvider")}};
    FakeProvider &useAI = provider(Kind::useAI);
    useAI.visible = true;
    useAI.range = locked;
    selector().selectProvider();
    EXPECT_TRUE(cursor.hasActiveProvider.value());
    EXPECT_TRUE(selectionAnchor->throttle().tickRecorded()) << "the anchor places the new offer next frame";
    const QUuid first = aiCursorSubmissionID();

    useAI.visible = false;
    selector().selectProvider();
    EXPECT_EQ(cursor.activeProviderKind(), std::nullopt);
    EXPECT_EQ(useAI.calls, (QStringList{"activate", "deactivate"}));
    EXPECT_NE(aiCursorSubmissionID(), first);
    EXPECT_FALSE(cursor.hasActiveProvider.value());

    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0],
              "selectProvider visible=[useAI] active=nil offer=useAI kept=useAI hold=false lockedRange={10, 5}");
    EXPECT_TRUE(lines[1].startsWith("🔀 Selected provider: Optional(")) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[1].contains("FakeProvider")) << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], "selectProvider visible=[] active=useAI offer=nil kept=nil hold=false lockedRange=nil");
    EXPECT_EQ(lines[3], "🔀 Selected provider: nil");

    log.clear();
    selector().selectProvider();
    EXPECT_TRUE(log.lines().isEmpty()) << "nothing changed, nothing logged";
}

TEST_F(AICursorActiveProviderTest, RunsOnTheFrameAfterATrigger) {
    provider(Kind::useAI).visible = true;
    cursor.start();
    frames(2);
    EXPECT_EQ(cursor.activeProviderKind(), Kind::useAI) << "the first selection follows start-up";

    provider(Kind::useAI).visible = false;
    frames(2);
    EXPECT_EQ(cursor.activeProviderKind(), Kind::useAI) << "no trigger, no selection";
    checker->status.set(Checker::Status(Checker::Status::Case::checking));
    frames(2);
    EXPECT_EQ(cursor.activeProviderKind(), std::nullopt);
}

TEST_F(AICursorActiveProviderTest, TheAnchorOfTheActiveOfferRefreshesEveryFrame) {
    selectionAnchor->start();
    pasteAnchor->start();
    selectionAnchor->answer = screenRect(5, 5);
    pasteAnchor->answer = screenRect(9, 9);
    provider(Kind::useAI).visible = true;
    selector().selectProvider();
    frames(5);
    EXPECT_EQ(selectionAnchor->computations, 5);
    EXPECT_EQ(selectionAnchor->position(), screenRect(5, 5));
    EXPECT_EQ(pasteAnchor->computations, 0);
    EXPECT_EQ(pasteAnchor->position(), std::nullopt);
    EXPECT_EQ(cursor.activeAnchor(), screenRect(5, 5));
}

TEST(AICursorProviderKindTest, ParsesExactlyTheFourRawValues) {
    for (const Kind kind : AICursorProviderKind::allCases())
        EXPECT_EQ(AICursorProviderKind::fromRawValue(kind.rawValue()), kind);
    EXPECT_EQ(AICursorProviderKind::allCases(),
              (QList<Kind>{Kind::useAI, Kind::useAIOnPaste, Kind::proactiveFixGrammar, Kind::proactiveHumanize}));
    EXPECT_EQ(AICursorProviderKind::fromRawValue(u"useai"), std::nullopt);
}

}  // namespace
