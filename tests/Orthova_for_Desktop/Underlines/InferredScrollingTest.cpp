#include "OverlayFakes.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Underlines/InferredScrolling.h"
#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::ScopedService;
using Platform::TextRange;

namespace {

// Counts the scrolls it is told of.
class ScrollCounting : public OverlayFakes::Handler {
public:
    void onScrollStart() override { ++starts; }
    void onScrollEnd() override { ++ends; }
    int starts = 0;
    int ends = 0;
};

// A field holding one underlined word, where no global input hears the wheel over it.
class InferredScrollingTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 700;
        facts.bundleIdentifier = QStringLiteral("org.example.editor");
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement window = desktop->addWindow(application, 700, QRectF(0, 0, 800, 600));
        field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setFrame(*field, QRectF(0, 80, 400, 200));
        desktop->setText(*field, QStringLiteral("one tset two"));
        desktop->overrideBounds(*field, word, QRectF(40, 100, 30, 16));
        AXMonitor::Focus focus{{AppInfo{*facts.bundleIdentifier}, Platform::RunningApplication::empty()}};
        focus.element = field;
        axMonitor->focus.set(focus);
        wheel->setHearsEveryWheel(false);
        CorrectionProposal proposal =
            OverlayFakes::proposal(QStringLiteral("a"), RuleType::spelling, {QRectF(40, 100, 30, 16)});
        proposal.absoluteElementLocation = word.location;
        proposal.totalElementLength = word.length;
        checker->applyPlacedProposals({proposal});
        clock->advance(UnderlineModel::debounceDelay);
        ASSERT_FALSE(model.underlines.value().isEmpty());
    }

    void reads(int count) {
        clock->advance(std::chrono::milliseconds(1000 / InferredScrolling::readsPerSecond) * count);
    }

    const TextRange word{4, 4};
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Platform::SimulatedGlobalEvents> wheel = std::make_shared<Platform::SimulatedGlobalEvents>();
    ScopedService<Platform::GlobalEventMonitor> installWheel{Platform::GlobalEventMonitor::slot(), wheel};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    std::shared_ptr<ScrollCounting> handler = std::make_shared<ScrollCounting>();
    std::shared_ptr<AXMonitor> axMonitor = AXMonitor::makeStandIn();
    std::optional<Platform::AXUIElement> field;
    UnderlineModel model{checker};
    // Scrolls reach no card, cursor or toolbox here.
    InferredScrolling scrolling{model,
                                {.checker = checker,
                                 .monitor = axMonitor,
                                 .userEvents = handler,
                                 .card = nullptr,
                                 .cardState = nullptr,
                                 .aiCursor = nullptr,
                                 .toolbox = nullptr,
                                 .highlights = nullptr,
                                 .geometry = nullptr}};
};

// The underlined word moves while the field keeps its text: a scroll, which ends once the word
// has stood still for a few reads.
TEST_F(InferredScrollingTest, TheWordMovingOverTheSameTextIsAScrollThatEndsWhenItStandsStill) {
    reads(5);
    EXPECT_EQ(handler->starts, 0) << "nothing moved";

    desktop->overrideBounds(*field, word, QRectF(40, 80, 30, 16));
    reads(1);
    EXPECT_EQ(handler->starts, 1);
    desktop->overrideBounds(*field, word, QRectF(40, 60, 30, 16));
    reads(InferredScrolling::stillReads - 1);
    EXPECT_EQ(handler->ends, 0) << "it moved again meanwhile";
    reads(2);
    EXPECT_EQ(handler->starts, 1);
    EXPECT_EQ(handler->ends, 1);
}

// Typing moves words too: a field whose length changed is no scroll.
TEST_F(InferredScrollingTest, AWordMovedByAnEditIsNoScroll) {
    desktop->setText(*field, QStringLiteral("one more tset two"));
    desktop->overrideBounds(*field, word, QRectF(80, 100, 30, 16));
    reads(5);
    EXPECT_EQ(handler->starts, 0);
}

// Where the global input hears the wheel, or nothing is underlined, nothing is read.
TEST_F(InferredScrollingTest, ReadsNothingWhereTheWheelIsHeardOrNothingIsUnderlined) {
    checker->applyPlacedProposals({});
    clock->advance(UnderlineModel::debounceDelay);
    desktop->resetRequestCounts();
    reads(5);
    EXPECT_EQ(desktop->requestCount(), 0) << "nothing underlined";

    wheel->setHearsEveryWheel(true);
    checker->applyPlacedProposals(
        {OverlayFakes::proposal(QStringLiteral("b"), RuleType::spelling, {QRectF(40, 100, 30, 16)})});
    clock->advance(UnderlineModel::debounceDelay);
    desktop->resetRequestCounts();
    reads(5);
    EXPECT_EQ(desktop->requestCount(), 0) << "the wheel is heard";
}

}  // namespace
