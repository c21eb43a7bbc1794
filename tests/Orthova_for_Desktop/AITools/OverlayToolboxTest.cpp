#include "Orthova_for_Desktop/AITools/CoreToolParaphrasingContainer.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/AITools/DesktopOverlayToolbox.h"
#include "Orthova_for_Desktop/AITools/OverlayToolboxView.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include "support/QStringPrinting.h"
#include "support/ViewRender.h"

#include <QCoreApplication>
#include <QParallelAnimationGroup>

#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;

namespace {

// Sentences are one rectangle each: 200 wide at their location, 20 high at y 60.
class ToolboxChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override {
        return {QRectF(double(sentence.range.location), 60, 200, 20)};
    }
};

class ToolboxCardState final : public ProposalCardState {
public:
    void refreshActiveProposal() override {}
    void clearActiveProposal() override { activeProposal.set(ActiveProposal::none()); }
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const CorrectionProposal &) const override { return false; }
};

// One primary screen and counted present requests.
class CountingOverlaySetup final : public ScreenOverlaySetup {
public:
    std::optional<ScreenOverlay::ScreenInfo> screen =
        ScreenOverlay::ScreenInfo::withFrame(QRectF(0, 0, 1600, 900), true, 7);
    int presented = 0;
    void setup(const QString &, FrameProvider, FrameProvider, ContentProvider) override {}
    std::optional<ScreenOverlay::ScreenInfo> activeOverlayScreen() const override { return screen; }
    void requestPresent() override { ++presented; }
};

Platform::GlobalEvent toolboxClickAt(QPointF location, double timestamp) {
    Platform::GlobalEvent event;
    event.location = location;
    event.timestamp = timestamp;
    return event;
}

}  // namespace

class OverlayToolboxTest : public testing::Test {
protected:
    void SetUp() override {
        SentenceRangeList sentences;
        sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{100, 30}));
        card->activeProposal.set(ActiveProposal::coreToolsMenu(sentences, std::nullopt));
    }
    // The pill as the AI cursor's view measured it, and the toolbox opened at the menu size.
    void openMenu() {
        toolbox->latestPillFrame = QRectF(100, 100, 128, 32);
        toolbox->latestPillSize = QSizeF(128, 32);
        toolbox->open(CoreToolsController::menuSize(3));
    }

    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1600, 900)});
    ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    std::shared_ptr<CountingOverlaySetup> overlay = std::make_shared<CountingOverlaySetup>();
    ScopedService<ScreenOverlaySetup> installOverlay{ScreenOverlaySetup::slot(), overlay};
    std::shared_ptr<ToolboxChecker> checker = std::make_shared<ToolboxChecker>();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<ToolboxCardState> card = std::make_shared<ToolboxCardState>();
    ScopedService<ProposalCardState> installCard{ProposalCardState::slot(), card};
    std::shared_ptr<UserEventHandler> events = UserEventHandler::makeStandIn();
    ScopedService<UserEventHandler> installEvents{UserEventHandler::slot(), events};
    std::shared_ptr<AICursor> cursor = AICursor::makeStandIn();
    ScopedService<AICursor> installCursor{AICursor::slot(), cursor};
    std::shared_ptr<CoreToolsController> controller = std::make_shared<CoreToolsController>();
    ScopedService<CoreToolsController> installController{CoreToolsController::slot(), controller};
    std::shared_ptr<DesktopOverlayToolbox> toolbox = std::make_shared<DesktopOverlayToolbox>(
        DesktopOverlayToolbox::Neighbours{.cardState = card, .userEvents = events, .overlay = overlay});
};

TEST_F(OverlayToolboxTest, OpensBelowThePillOnlyWithAScreenAndAnAnchor) {
    toolbox->open(CoreToolsController::menuSize(3));
    EXPECT_FALSE(toolbox->isOpen.value()) << "no pill measured, no estimate";

    overlay->screen.reset();
    openMenu();
    EXPECT_FALSE(toolbox->isOpen.value()) << "no overlay screen";
    EXPECT_EQ(overlay->presented, 0);

    overlay->screen = ScreenOverlay::ScreenInfo::withFrame(QRectF(0, 0, 1600, 900), true, 7);
    openMenu();
    EXPECT_TRUE(toolbox->isOpen.value());
    EXPECT_EQ(toolbox->frozenFrame.value(), QRectF(100, 132, 220, 173));
    EXPECT_EQ(toolbox->size.value(), QSizeF(220, 173));
    EXPECT_EQ(overlay->presented, 1);
}

TEST_F(OverlayToolboxTest, EscapeDismissesAnOpenToolboxOnly) {
    Q_EMIT events->onEscapeEvent();
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::coreToolsMenu) << "closed: nothing";
    openMenu();
    Q_EMIT events->onEscapeEvent();
    EXPECT_FALSE(toolbox->isOpen.value());
    EXPECT_EQ(toolbox->frozenFrame.value(), std::nullopt);
    EXPECT_EQ(toolbox->latestPillFrame, QRectF());
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::none);
}

TEST_F(OverlayToolboxTest, ClicksAreRecordedAndOnlyAnOutsideOneDismisses) {
    openMenu();
    Q_EMIT events->onClickEvent(toolboxClickAt({150, 200}, 11), nullptr);
    EXPECT_TRUE(toolbox->isOpen.value());
    EXPECT_EQ(toolbox->lastAbsorbedClickTimestamp(), 11);
    Q_EMIT events->onClickEvent(toolboxClickAt({900, 600}, 12), nullptr);
    EXPECT_FALSE(toolbox->isOpen.value());
    EXPECT_EQ(toolbox->lastAbsorbedClickTimestamp(), 12);
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::none);
    Q_EMIT events->onClickEvent(toolboxClickAt({900, 600}, 13), nullptr);
    EXPECT_EQ(toolbox->lastAbsorbedClickTimestamp(), 12) << "closed: not absorbed";
}

TEST_F(OverlayToolboxTest, OtherCardContentHidesWithoutClearing) {
    openMenu();
    card->activeProposal.set(ActiveProposal::paraphrasing(std::make_shared<SentenceRange>(Platform::TextRange{0, 5})));
    EXPECT_FALSE(toolbox->isOpen.value());
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::paraphrasing);
}

TEST_F(OverlayToolboxTest, ARowGoesToTheCardAroundTheSelectionAndBackAtTheSameCorner) {
    openMenu();
    controller->selectedItemID.set(1);
    const QRectF selection(100, 60, 200, 20);
    const QRectF cardFrame = toolbox->frozenFrame.value().value_or(QRectF());
    EXPECT_EQ(cardFrame.size(), QSizeF(440, 320));
    EXPECT_FALSE(cardFrame.intersects(selection));
    EXPECT_EQ(cardFrame.top(), selection.bottom()) << "below the selection";

    controller->selectedItemID.set(std::nullopt);
    const QRectF menuFrame = toolbox->frozenFrame.value().value_or(QRectF());
    EXPECT_EQ(menuFrame.topLeft(), cardFrame.topLeft());
    EXPECT_EQ(menuFrame.size(), QSizeF(220, 173));
    EXPECT_EQ(overlay->presented, 3);
}

TEST_F(OverlayToolboxTest, APanelLargerThanTheScreenIsPinnedToItsMinimumEdge) {
    overlay->screen = ScreenOverlay::ScreenInfo::withFrame(QRectF(0, 0, 400, 300), true, 7);
    openMenu();
    toolbox->resize(QSizeF(500, 100));
    EXPECT_EQ(toolbox->frozenFrame.value().value_or(QRectF()).left(), 0);
}

TEST_F(OverlayToolboxTest, TheViewMorphsFromTheMenuIntoTheChosenCard) {
    SentenceRangeList sentences;
    sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{100, 30}));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        card->activeProposal.set(ActiveProposal::coreToolsMenu(sentences, std::nullopt));
        // On the background the pill's panel draws.
        auto *hosted = new OverlayToolboxView;
        OverlayToolboxView &view = *hosted;
        ContentWithHeaderFooterLayout host(hosted);
        host.resize(440, 320);
        host.show();
        EXPECT_EQ(view.card(), nullptr);
        EXPECT_FALSE(view.content().showsIncoming());
        QCoreApplication::processEvents();
        TestSupport::saveRender(host, QStringLiteral("ai-tools/toolbox-menu-%1.png").arg(suffix));

        card->activeProposal.set(ActiveProposal::coreToolParaphrasing(sentences, ParaphrasingMode::natural()));
        QWidget *const shown = view.card();
        EXPECT_NE(qobject_cast<CoreToolParaphrasingContainer *>(shown), nullptr);
        EXPECT_TRUE(view.content().showsIncoming());
        view.content().transition()->setCurrentTime(view.content().transition()->duration());
        QCoreApplication::processEvents();
        TestSupport::saveRender(host, QStringLiteral("ai-tools/toolbox-card-%1.png").arg(suffix));
        card->activeProposal.set(ActiveProposal::coreToolParaphrasing(sentences, ParaphrasingMode::natural()));
        EXPECT_EQ(view.card(), shown) << "the same mode keeps its card";

        card->activeProposal.set(ActiveProposal::coreToolsMenu(sentences, std::nullopt));
        EXPECT_EQ(view.card(), nullptr);
        EXPECT_FALSE(view.content().showsIncoming());
    }
}
