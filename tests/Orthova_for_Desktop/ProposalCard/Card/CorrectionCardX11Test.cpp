// The real correction card in the card window on a real X server with a window manager:
// clicks on its rows reach them, and the host keeps the keyboard.
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardRegistration.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionItemView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/ProposalCard/Card/SlotCardNeighbours.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/HostWindow.h"
#include "support/WaitFor.h"

#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using TestSupport::waitFor;

namespace {

TEST(CorrectionCardX11, RunsUnderXvfbAndOpenbox) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    if (!TestSupport::requirePrograms({QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("CorrectionCardOnX11")), 0);
}

// The installed controller as the card's rows reach it: notes each hide, then hides the window.
class HidesNotingController : public ProposalCardController {
public:
    explicit HidesNotingController(std::shared_ptr<DesktopProposalCardController> card) : m_card(std::move(card)) {}
    void hideCard(bool viaCloseButton) override {
        ++hides;
        m_card->hideCard(viaCloseButton);
    }
    void showMailSmartReply() override {}
    void showCorrectionCard(const CorrectionProposal &proposal) override { m_card->showCorrectionCard(proposal); }

    int hides = 0;

private:
    std::shared_ptr<DesktopProposalCardController> m_card;
};

class CorrectionCardOnX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        registerCorrectionCards(*ProposalCardContent::shared(),
                                std::make_shared<const CorrectionCardActions>(
                                    CorrectionCardNeighbours{.helper = CorrectionHelper::makeStandIn(),
                                                             .card = installed,
                                                             .assistant = EditorAssistantController::makeStandIn(),
                                                             .monitor = AXMonitor::makeStandIn()}));
        ON_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::card_interaction), testing::_, testing::_,
                                              testing::_, testing::_, testing::_, testing::_))
            .WillByDefault([this](auto, auto, auto, auto, auto, auto, const QVariantMap &properties) {
                actions.append(properties.value(QStringLiteral("action")).toString());
            });
        ASSERT_TRUE(host.start());
        hostWindow = xcb_window_t(host.windowId());
        ASSERT_TRUE(waitFor([&] { return activeWindow() == hostWindow; })) << "the host never became active";
    }
    void TearDown() override {
        ProposalCardContent::shared()->registerFactory(ProposalCardContentKind::correction, nullptr);
        ProposalCardContent::shared()->registerFactory(ProposalCardContentKind::recommendation, nullptr);
    }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }
    // Clicks the middle of the widget as the user would, through the X server, where the
    // server has the card window.
    bool click(const QWidget &widget) {
        const auto frame = x11->frameOf(xcb_window_t(card->window().winId()));
        if (!frame)
            return false;
        const QPoint at = frame->topLeft().toPoint() + widget.mapTo(&card->window(), widget.rect().center());
        return QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(at.x()),
                                                             QString::number(at.y()), "click", "1"}) == 0;
    }
    // Shows the card for the issue and waits until it stands on the screen.
    bool showCard(const CorrectionProposal &issue) {
        installed->showCorrectionCard(issue);
        const auto window = xcb_window_t(card->window().winId());
        // Shown, and where the card window asked to be.
        return waitFor([&] {
            const auto frame = x11->frameOf(window);
            return x11->isViewable(window) && card->window().view()->card()->isVisible() && frame &&
                   frame->toRect() == card->window().geometry();
        });
    }

    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedGlobalEvents> events = std::make_shared<Platform::SimulatedGlobalEvents>();
    ScopedService<Platform::GlobalEventMonitor> installEvents{Platform::GlobalEventMonitor::slot(), events};
    std::shared_ptr<DesktopProposalCardState> state = std::make_shared<DesktopProposalCardState>(Checker::shared());
    ScopedService<ProposalCardState> installState{ProposalCardState::slot(), state};
    std::shared_ptr<DesktopProposalCardController> card =
        std::make_shared<DesktopProposalCardController>(cardNeighboursOverSlots(state));
    std::shared_ptr<HidesNotingController> installed = std::make_shared<HidesNotingController>(card);
    ScopedService<ProposalCardController> installController{ProposalCardController::slot(), installed};
    TestSupport::HostWindow host;
    xcb_window_t hostWindow = XCB_NONE;
    QStringList actions;
};
TESTSUPPORT_CHILD_CASES("CorrectionCardOnX11.*");

TEST_F(CorrectionCardOnX11, ClicksOnAReplacementAndOnIgnoreReachTheirRowsAndTheHostKeepsTheKeyboard) {
    const auto field = x11->frameOf(hostWindow);
    ASSERT_TRUE(field);
    events->setMouseLocation(field->center());
    CorrectionProposal issue(QStringLiteral("M_1"));
    issue.title = QStringLiteral("Possible typo");
    issue.text = QStringLiteral("tset");
    issue.replacements = {OVCore::CoreReplacementProposal(QStringLiteral("test")),
                          OVCore::CoreReplacementProposal(QStringLiteral("set"))};
    issue.bounds = {QRectF(field->x() + 4, field->y() + 8, 60, 20)};

    ASSERT_TRUE(showCard(issue));
    const auto *replacement = card->window().findChild<CorrectionItemView *>();
    ASSERT_NE(replacement, nullptr) << "the card shows no replacement row";
    EXPECT_EQ(replacement->row().replacement, QStringLiteral("test"));
    ASSERT_TRUE(click(*replacement));
    EXPECT_TRUE(waitFor([&] {
        return actions == QStringList{"opened", "accepted"};
    })) << actions.join(',').toStdString();
    EXPECT_EQ(installed->hides, 1);
    EXPECT_FALSE(card->window().isVisible());
    EXPECT_EQ(activeWindow(), hostWindow);

    // A new issue opens the card again with new rows.
    CorrectionProposal other(QStringLiteral("M_2"));
    other.title = issue.title;
    other.replacements = issue.replacements;
    other.bounds = issue.bounds;
    ASSERT_TRUE(showCard(other));
    const CorrectionActionButton *ignore = nullptr;
    for (const auto *row : card->window().findChildren<CorrectionActionButton *>())
        if (row->isVisible() && row->label() == LocalizedText::ErrorCardActionIgnore())
            ignore = row;
    ASSERT_NE(ignore, nullptr);
    ASSERT_TRUE(click(*ignore));
    EXPECT_TRUE(waitFor([&] {
        return actions == QStringList{"opened", "accepted", "opened", "ignored"};
    })) << actions.join(',').toStdString();
    EXPECT_EQ(installed->hides, 2);
    EXPECT_EQ(activeWindow(), hostWindow);
    EXPECT_FALSE(waitFor([&] { return activeWindow() != hostWindow; }, 1000)) << "clicking the card took the focus";
}

}  // namespace
