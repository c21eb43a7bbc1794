#include "OverlayFakes.h"

#include "Orthova_for_Desktop/Overlay/DesktopOverlayWindowController.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::ScopedService;

namespace {

class OverlayWindowControllerTest : public testing::Test {
protected:
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<OverlayFakes::Handler> handler = std::make_shared<OverlayFakes::Handler>();
    ScopedService<UserEventHandler> installHandler{UserEventHandler::slot(), handler};
    DesktopOverlayWindowController controller{[] { return std::nullopt; }};

    void showProposal() {
        CorrectionProposal proposal(QStringLiteral("a"));
        proposal.bounds = {QRectF(10, 10, 40, 16)};
        checker->correctionProposals.set({proposal});
        clock->advance(UnderlineModel::debounceDelay);
    }

    bool windowsVisible() const {
        const QList<UnderlineWindow *> windows = controller.windows();
        return !windows.isEmpty() && std::ranges::all_of(windows, [](UnderlineWindow *w) { return w->isVisible(); });
    }
};

TEST_F(OverlayWindowControllerTest, OneWindowPerScreenCoveringIt) {
    ASSERT_EQ(controller.windows().size(), QGuiApplication::screens().size());
    EXPECT_EQ(controller.windows()[0]->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(controller.windows()[0]->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(controller.windows()[0]->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

TEST_F(OverlayWindowControllerTest, ShowsWhileThereIsSomethingToDrawAndNoScrollOrDrag) {
    EXPECT_FALSE(windowsVisible());
    showProposal();
    EXPECT_TRUE(windowsVisible());
    EXPECT_EQ(controller.windows()[0]->stripRegion(), QRegion(10, 24, 40, 2));

    handler->isScrolling.set(true);
    EXPECT_FALSE(windowsVisible());
    handler->isScrolling.set(false);
    EXPECT_TRUE(windowsVisible());
    handler->isDraggingWindow.set(true);
    EXPECT_FALSE(windowsVisible());
    handler->isDraggingWindow.set(false);

    checker->correctionProposals.set({});
    EXPECT_FALSE(windowsVisible()) << "an empty list hides at once";
}

}  // namespace
