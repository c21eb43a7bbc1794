// The paraphrasing card in the card window on a real X server with a window manager: its
// overflow menu and rows take clicks while the host keeps the focus and the keys.
#include "FakeParaphrasingController.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Paraphrasing/ModeSelectorButton.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardRegistration.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardView.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingFilterView.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingProposalView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/ProposalCard/Card/SlotCardNeighbours.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/HostWindow.h"
#include "support/WaitFor.h"

#include <QMenu>
#include <QProcess>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using TestSupport::waitFor;

namespace {

TEST(ParaphrasingCardX11, RunsUnderXvfbAndOpenbox) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    if (!TestSupport::requirePrograms({QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("ParaphrasingCardOnX11")), 0);
}

bool clickAt(const QPoint &point) {
    return QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(point.x()),
                                                         QString::number(point.y()), "click", "1"}) == 0;
}
QPoint centreOf(const QWidget &widget) { return widget.mapToGlobal(widget.rect().center()); }

class ParaphrasingCardOnX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        registerParaphrasingCard(*content);
        ASSERT_TRUE(host.start());
        hostWindow = xcb_window_t(host.windowId());
        ASSERT_TRUE(waitFor([&] { return activeWindow() == hostWindow; })) << "the host never became active";
    }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }
    // Whether the host lost the focus within a second.
    bool hostLosesFocus() {
        return waitFor([&] { return activeWindow() != hostWindow; }, 1000);
    }

    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<ProposalCardContent> content = std::make_shared<ProposalCardContent>();
    ScopedService<ProposalCardContent> installContent{ProposalCardContent::slot(), content};
    std::shared_ptr<FakeParaphrasingController> paraphrasing = std::make_shared<FakeParaphrasingController>();
    ScopedService<ParaphrasingController> installParaphrasing{ParaphrasingController::slot(), paraphrasing};
    ScopedService<AccountController> installAccount{AccountController::slot(), AccountController::makeStandIn()};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedGlobalEvents> events = std::make_shared<Platform::SimulatedGlobalEvents>();
    ScopedService<Platform::GlobalEventMonitor> installEvents{Platform::GlobalEventMonitor::slot(), events};
    TestSupport::HostWindow host;
    xcb_window_t hostWindow = XCB_NONE;
};
TESTSUPPORT_CHILD_CASES("ParaphrasingCardOnX11.*");

TEST_F(ParaphrasingCardOnX11, TheMenuAndTheRowsTakeClicksWhileTheHostKeepsFocusAndKeys) {
    const auto field = x11->frameOf(hostWindow);
    ASSERT_TRUE(field);
    events->setMouseLocation(field->center());
    paraphrasing->availableModes.set(ParaphrasingMode::allCases() + QList{ParaphrasingMode::shortened()});
    paraphrasing->filterByMode.set(ParaphrasingMode::all());

    auto state = std::make_shared<DesktopProposalCardState>(Checker::shared());
    ScopedService<ProposalCardState> installState{ProposalCardState::slot(), state};
    auto controller = std::make_shared<DesktopProposalCardController>(cardNeighboursOverSlots(state));
    ScopedService<ProposalCardController> installController{ProposalCardController::slot(), controller};
    const auto sentence = std::make_shared<SentenceRange>(Platform::TextRange{0, 15});
    state->showParaphrasing(sentence);
    controller->updateWindowPosition({QRectF(field->x() + 4, field->y() + 8, 120, 20)}, true);
    const auto cardWindow = xcb_window_t(controller->window().winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(cardWindow); }));
    EXPECT_FALSE(hostLosesFocus()) << "showing the card took the focus";
    ParaphrasingCardView *card = controller->window().findChild<ParaphrasingCardView *>();
    ASSERT_NE(card, nullptr);
    paraphrasing->proposals.set(ParaphrasingController::Proposals::loaded(
        {{.mode = ParaphrasingMode::general(), .proposal = "A rewrite.", .text = "A sentence.", .submissionId = {}}}));
    ASSERT_TRUE(waitFor([&] { return card->proposalViews().size() == 1 && card->proposalViews().at(0)->isVisible(); }));

    // The overflow menu opens on a click and a pick in it sets the filter.
    QToolButton *more = card->filterView().overflowButton();
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(clickAt(centreOf(*more)));
    ASSERT_TRUE(waitFor([&] { return card->filterView().overflowMenu()->isVisible(); })) << "the menu never opened";
    ModeSelectorButton *shortened = card->filterView().menuButtons().at(3);
    ASSERT_TRUE(waitFor([&] { return shortened->isVisible(); }));
    ASSERT_TRUE(clickAt(centreOf(*shortened)));
    ASSERT_TRUE(waitFor([&] { return paraphrasing->filterByMode.value().id == "shortened"; }))
        << "the pick never reached the filter";
    EXPECT_TRUE(paraphrasing->calls.contains("moveModeIntoVisibleRange shortened"));
    EXPECT_FALSE(hostLosesFocus()) << "the menu took the focus";

    // Back to every mode, then a click on the row applies it.
    paraphrasing->filterByMode.set(ParaphrasingMode::all());
    ASSERT_TRUE(waitFor([&] { return card->proposalViews().size() == 1 && card->proposalViews().at(0)->isVisible(); }));
    ASSERT_TRUE(clickAt(centreOf(card->proposalViews().at(0)->applyButton())));
    EXPECT_TRUE(waitFor([&] { return paraphrasing->calls.contains("apply A rewrite. at Text range: 0 <-> 15"); }))
        << "the click never reached the row";
    EXPECT_FALSE(hostLosesFocus()) << "clicking the row took the focus";

    // Typed keys go to the host.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"type", "--delay", "20", "typed"}), 0);
    EXPECT_TRUE(host.waitForText(QStringLiteral("typed"))) << "the host has " << host.text().toStdString();
    EXPECT_EQ(activeWindow(), hostWindow);
}

// While the card waits, shows rewrites, or has none, it stays where it was placed: the window
// keeps its frame and the card its top-left corner under the sentence.
TEST_F(ParaphrasingCardOnX11, TheCardKeepsItsPlaceWhileItsContentChanges) {
    const auto field = x11->frameOf(hostWindow);
    ASSERT_TRUE(field);
    events->setMouseLocation(field->center());
    paraphrasing->availableModes.set(ParaphrasingMode::allCases());
    paraphrasing->filterByMode.set(ParaphrasingMode::all());
    paraphrasing->proposals.set(ParaphrasingController::Proposals::loading());

    auto state = std::make_shared<DesktopProposalCardState>(Checker::shared());
    ScopedService<ProposalCardState> installState{ProposalCardState::slot(), state};
    auto controller = std::make_shared<DesktopProposalCardController>(cardNeighboursOverSlots(state));
    ScopedService<ProposalCardController> installController{ProposalCardController::slot(), controller};
    state->showParaphrasing(std::make_shared<SentenceRange>(Platform::TextRange{0, 15}));
    controller->updateWindowPosition({QRectF(field->x() + 40, field->y() + 8, 120, 20)}, true);
    const auto cardWindow = xcb_window_t(controller->window().winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(cardWindow); }));
    ParaphrasingCardView *card = controller->window().findChild<ParaphrasingCardView *>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitFor([&] { return card->cardState().status.value().debugDescription() == "Loading"; }));
    ASSERT_TRUE(waitFor([&] { return card->isVisible() && x11->frameOf(cardWindow).has_value(); }));
    const QRectF placed = *x11->frameOf(cardWindow);
    // Qt learns where the server put the window from its configure event, a moment later.
    ASSERT_TRUE(waitFor([&] { return placed.contains(card->mapToGlobal(QPoint())); }))
        << "the card's corner is at " << card->mapToGlobal(QPoint()).x() << "," << card->mapToGlobal(QPoint()).y();
    const QPoint corner = card->mapToGlobal(QPoint());

    const QString longRewrite = QStringLiteral(
        "A rewrite long enough to wrap onto more than one line of the card, "
        "so that the list grows as tall as it may.");
    const std::pair<const char *, ParaphrasingController::Proposals> contents[] = {
        {"rewrites", ParaphrasingController::Proposals::loaded(
                         {{.mode = ParaphrasingMode::general(), .proposal = longRewrite, .text = "A sentence."},
                          {.mode = ParaphrasingMode::formality(), .proposal = "Another.", .text = "A sentence."}})},
        {"none", ParaphrasingController::Proposals::empty()},
        {"loading again", ParaphrasingController::Proposals::loading()},
    };
    for (const auto &[name, proposals] : contents) {
        SCOPED_TRACE(name);
        const QString before = card->cardState().status.value().debugDescription();
        paraphrasing->proposals.set(proposals);
        ASSERT_TRUE(waitFor([&] { return card->cardState().status.value().debugDescription() != before; }));
        // A move or a resize that the change asks for has reached the server once the events are
        // handled; reading the frame is a round trip.
        QCoreApplication::processEvents();
        const std::optional<QRectF> now = x11->frameOf(cardWindow);
        ASSERT_TRUE(now);
        EXPECT_EQ(*now, placed);
        EXPECT_EQ(card->mapToGlobal(QPoint()), corner);
    }
}

}  // namespace
