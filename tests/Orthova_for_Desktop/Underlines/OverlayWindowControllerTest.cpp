#include "../FrontmostWorkspace.h"
#include "OverlayFakes.h"

#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Underlines/DesktopOverlayWindowController.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Underlines/OwnWindowCover.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Platform/OverlayWindows/Simulated/SimulatedOverlaySurface.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QGuiApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::ScopedService;

namespace {

// The controller's neighbours, and the services its geometry still finds in their slots; the
// screens are Qt's unless a fixture installs others first.
class OverlayServices : public testing::Test {
protected:
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    std::shared_ptr<OverlayFakes::Handler> handler = std::make_shared<OverlayFakes::Handler>();
    ScopedService<UserEventHandler> installHandler{UserEventHandler::slot(), handler};
    // The controller's neighbours; the monitor without a focus.
    OverlayNeighbours neighbours() const {
        const auto card = std::make_shared<OverlayFakes::Card>();
        return {.checker = checker,
                .monitor = AXMonitor::makeStandIn(),
                .userEvents = handler,
                .card = card,
                .cardState = card,
                .aiCursor = std::make_shared<OverlayFakes::Cursor>(),
                .toolbox = std::make_shared<OverlayFakes::Toolbox>(),
                .highlights = TextHighlightSource::makeStandIn(),
                .geometry = std::make_shared<FocusElementGeometry>()};
    }
};

class OverlayWindowControllerTest : public OverlayServices {
protected:
    DesktopOverlayWindowController controller{neighbours()};

    void showProposal() {
        CorrectionProposal proposal(QStringLiteral("a"));
        proposal.bounds = {QRectF(10, 10, 40, 16)};
        checker->applyPlacedProposals({proposal});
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

    checker->applyPlacedProposals({});
    EXPECT_FALSE(windowsVisible()) << "an empty list hides at once";
}

// A window stacking the test sets, telling of each change.
class SetStacking final : public Platform::WindowStacking {
public:
    std::vector<Platform::StackedWindow> topmostFirst() override { return windows; }
    void restack(std::vector<Platform::StackedWindow> now) {
        windows = std::move(now);
        Q_EMIT restacked();
    }
    std::vector<Platform::StackedWindow> windows;
};

// The host (pid 300) underlined at (10, 10, 40, 16); the program is pid 200.
class OverlayUnderOwnWindows : public OverlayWindowControllerTest {
protected:
    static constexpr pid_t own = 200;
    static constexpr pid_t hostPid = 300;
    std::shared_ptr<SetStacking> stacking = std::make_shared<SetStacking>();
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    std::shared_ptr<OverlayFakes::Card> card = std::make_shared<OverlayFakes::Card>();
    DesktopOverlayWindowController covered{coveredNeighbours()};

    OverlayNeighbours coveredNeighbours() {
        OverlayNeighbours given = neighbours();
        given.monitor = monitor;
        given.card = card;
        given.cardState = card;
        given.cover = std::make_shared<OwnWindowCover>(stacking, monitor, own);
        return given;
    }
    void SetUp() override {
        monitor->focus.set(
            AXMonitor::Focus{.app = {AppInfo{QStringLiteral("org.example.editor")},
                                     runningApplication(hostPid, QStringLiteral("org.example.editor"))}});
        showProposal();
    }
    QRegion strips() const {
        return covered.windows()[0]->isVisible() ? covered.windows()[0]->stripRegion() : QRegion();
    }
    void click(QPointF at) {
        Platform::GlobalEvent event;
        event.location = at;
        event.timestamp = 42;  // not the toolbox's
        Q_EMIT handler->onClickEvent(event, nullptr);
    }
};

TEST_F(OverlayUnderOwnWindows, AnUnderlineUnderOneOfTheProgramsWindowsAboveTheHostIsHiddenAndUnclickable) {
    const QRegion drawn(10, 24, 40, 2);
    const QRectF overWord(0, 0, 300, 200);
    struct Case {
        const char *what;
        std::vector<Platform::StackedWindow> stack;
        bool shown;
    };
    const Case cases[] = {
        {"the program's window above the host, over the word", {{own, overWord}, {hostPid, {0, 0, 800, 600}}}, false},
        {"the program's window below the host", {{hostPid, {0, 0, 800, 600}}, {own, overWord}}, true},
        {"the program's window above the host, beside the word",
         {{own, {400, 300, 200, 100}}, {hostPid, {0, 0, 800, 600}}},
         true},
        {"another application's window above the host", {{400, overWord}, {hostPid, {0, 0, 800, 600}}}, true},
        {"no window of the host listed", {{own, overWord}}, true},
    };
    for (const Case &c : cases) {
        stacking->restack(c.stack);
        EXPECT_EQ(strips(), c.shown ? drawn : QRegion()) << c.what;
        card->opened.clear();
        click({20, 20});
        EXPECT_EQ(card->opened, c.shown ? QStringList{"a"} : QStringList()) << c.what;
    }
}

TEST_F(OverlayUnderOwnWindows, AnotherHostInFrontIsMeasuredAgainstItsOwnWindows) {
    stacking->restack({{hostPid, {0, 0, 800, 600}}, {own, {0, 0, 300, 200}}, {301, {0, 0, 800, 600}}});
    ASSERT_FALSE(strips().isEmpty());
    // The stacking stays; the focus moves to the application below the program's window.
    monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{QStringLiteral("org.example.other")},
                                                runningApplication(301, QStringLiteral("org.example.other"))}});
    EXPECT_TRUE(strips().isEmpty());
}

// Two simulated screens side by side, then one of them unplugged.
class OverlayWindowsOnSimulatedScreens : public OverlayServices {
protected:
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)});
    ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    ScopedService<ScreenOverlay::ScreenConfigurationMonitor> installMonitor{
        ScreenOverlay::ScreenConfigurationMonitor::slot(),
        std::make_shared<ScreenOverlay::ScreenConfigurationMonitor>()};
    DesktopOverlayWindowController controller{neighbours()};
};

TEST_F(OverlayWindowsOnSimulatedScreens, AVanishingScreenDropsItsWindow) {
    ASSERT_EQ(controller.windows().size(), 2);
    EXPECT_EQ(controller.windows()[1]->geometry(), QRect(1920, 0, 1280, 1024));
    CorrectionProposal proposal(QStringLiteral("a"));
    proposal.bounds = {QRectF(2000, 10, 40, 16)};  // on the second screen
    checker->applyPlacedProposals({proposal});
    clock->advance(UnderlineModel::debounceDelay);
    QPointer<UnderlineWindow> second = controller.windows()[1];
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->stripRegion(), QRegion(80, 24, 40, 2));

    screens->removeScreen(QStringLiteral("screen-2"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(second.isNull());
    ASSERT_EQ(controller.windows().size(), 1);
    EXPECT_EQ(controller.windows()[0]->geometry(), QRect(0, 0, 1920, 1080));

    // Plugged in again, now left of the primary: a new window there, shown with the underline.
    screens->addScreen(QStringLiteral("screen-2"), QRect(-1280, 0, 1280, 1024));
    QCoreApplication::processEvents();
    ASSERT_EQ(controller.windows().size(), 2);
    EXPECT_EQ(controller.windows()[1]->geometry(), QRect(-1280, 0, 1280, 1024));
    EXPECT_TRUE(controller.windows()[1]->isVisible());
}

// The windows are made and shaped through the installed overlay surface.
class OverlayWindowsOnASimulatedSurface : public OverlayServices {
protected:
    std::shared_ptr<Platform::SimulatedOverlaySurface> surface =
        std::make_shared<Platform::SimulatedOverlaySurface>(/*compositing=*/false);
    ScopedService<Platform::OverlaySurface> installSurface{Platform::OverlaySurface::slot(), surface};
    DesktopOverlayWindowController controller{neighbours()};
};

TEST_F(OverlayWindowsOnASimulatedSurface, TheyTakeNoClicksAndWithoutACompositorShowOnlyTheirStrips) {
    CorrectionProposal proposal(QStringLiteral("a"));
    proposal.bounds = {QRectF(10, 10, 40, 16)};
    checker->applyPlacedProposals({proposal});
    clock->advance(UnderlineModel::debounceDelay);
    UnderlineWindow *window = controller.windows()[0];
    ASSERT_TRUE(window->isVisible() && window->windowHandle());
    EXPECT_TRUE(surface->isOverlay(*window));
    EXPECT_EQ(surface->inputRegion(*window->windowHandle()), QRegion());
    EXPECT_EQ(surface->boundingRegion(*window->windowHandle()), std::optional<QRegion>(QRegion(10, 24, 40, 2)));
}

// Where the overlay must catch hover and clicks itself (a compositor's layer shell), it takes
// the pointer over the underlined words and nowhere else.
TEST_F(OverlayServices, WhereOverlaysTakeThePointerTheyTakeItOverTheUnderlinedWordsOnly) {
    const auto surface = std::make_shared<Platform::SimulatedOverlaySurface>(true, true, /*takesThePointer=*/true);
    const ScopedService<Platform::OverlaySurface> install(Platform::OverlaySurface::slot(), surface);
    DesktopOverlayWindowController controller{neighbours()};
    CorrectionProposal proposal(QStringLiteral("a"));
    proposal.bounds = {QRectF(10, 10, 40, 16), QRectF(0, 40, 25, 16)};
    checker->applyPlacedProposals({proposal});
    clock->advance(UnderlineModel::debounceDelay);
    UnderlineWindow *window = controller.windows()[0];
    ASSERT_TRUE(window->isVisible() && window->windowHandle());
    EXPECT_EQ(surface->inputRegion(*window->windowHandle()), QRegion(10, 10, 40, 16) + QRegion(0, 40, 25, 16));

    checker->applyPlacedProposals({});
    clock->advance(UnderlineModel::debounceDelay);
    EXPECT_EQ(surface->inputRegion(*window->windowHandle()), QRegion()) << "nothing left to take it over";
}

}  // namespace

// Where overlays let clicks through to X11 windows only, each screen's window covers its strips
// and nothing else, and stays hidden while none falls on its screen.
class OverlayWindowsWhereClicksPassOnlyToX11Windows : public OverlayWindowsOnSimulatedScreens {
protected:
    std::shared_ptr<Platform::SimulatedOverlaySurface> surface =
        std::make_shared<Platform::SimulatedOverlaySurface>(/*compositing=*/true, /*clicksPassEverywhere=*/false);
    ScopedService<Platform::OverlaySurface> installSurface{Platform::OverlaySurface::slot(), surface};
    DesktopOverlayWindowController fitted{neighbours()};

    void propose(const QList<QRectF> &bounds) {
        CorrectionProposal proposal(QStringLiteral("a"));
        proposal.bounds = bounds;
        checker->applyPlacedProposals({proposal});
        clock->advance(UnderlineModel::debounceDelay);
    }
};

TEST_F(OverlayWindowsWhereClicksPassOnlyToX11Windows, EachWindowCoversOnlyItsStrips) {
    ASSERT_EQ(fitted.windows().size(), 2);
    propose({QRectF(10, 10, 40, 16), QRectF(100, 60, 30, 16)});
    UnderlineWindow *first = fitted.windows()[0];
    UnderlineWindow *second = fitted.windows()[1];
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->geometry(), QRect(10, 24, 120, 52));
    EXPECT_EQ(first->stripRegion(), QRegion(0, 0, 40, 2) + QRegion(90, 50, 30, 2));
    EXPECT_FALSE(second->isVisible()) << "nothing on the second screen";

    // The strips move to the second screen, and its window moves with them.
    propose({QRectF(2000, 10, 40, 16)});
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->geometry(), QRect(2000, 24, 40, 2));
    EXPECT_EQ(second->stripRegion(), QRegion(0, 0, 40, 2));
}

// Where the compositor gives an overlay every click within its bounds (GNOME Shell over native
// windows), each underlined word gets a window over it alone, on its screen only, which takes
// the pointer and draws the underline: the words between two underlines stay uncovered.
class OverlayWindowsPickedByTheirBounds : public OverlayWindowsOnSimulatedScreens {
protected:
    std::shared_ptr<Platform::SimulatedOverlaySurface> surface = std::make_shared<Platform::SimulatedOverlaySurface>(
        true, /*clicksPassEverywhere=*/false, /*takesThePointer=*/true, /*picksByBounds=*/true);
    ScopedService<Platform::OverlaySurface> installSurface{Platform::OverlaySurface::slot(), surface};
    DesktopOverlayWindowController split{neighbours()};
};

TEST_F(OverlayWindowsPickedByTheirBounds, EachUnderlinedWordHasAWindowOfItsOwn) {
    ASSERT_EQ(split.windows().size(), 2);
    CorrectionProposal proposal(QStringLiteral("a"));
    proposal.bounds = {QRectF(10, 10, 40, 16), QRectF(100, 10, 30, 16), QRectF(2000, 10, 20, 16)};
    checker->applyPlacedProposals({proposal});
    clock->advance(UnderlineModel::debounceDelay);
    UnderlineWindow *first = split.windows()[0];
    EXPECT_FALSE(first->isVisible()) << "no highlight to draw, and the words drawn by their own windows";
    const QList<UnderlinedWordWindow *> words = first->wordWindows();
    ASSERT_EQ(words.size(), 2);
    for (const auto &[word, box] :
         {std::pair(words[0], QRect(10, 10, 40, 16)), std::pair(words[1], QRect(100, 10, 30, 16))}) {
        EXPECT_TRUE(word->isVisible());
        EXPECT_EQ(word->geometry(), box);
        ASSERT_TRUE(word->windowHandle());
        EXPECT_EQ(surface->inputRegion(*word->windowHandle()), QRegion(QRect(QPoint(), box.size())));
    }
    ASSERT_EQ(split.windows()[1]->wordWindows().size(), 1);
    EXPECT_EQ(split.windows()[1]->wordWindows()[0]->geometry(), QRect(2000, 10, 20, 16));

    // A scroll hides them with the rest; no underline left, no window left.
    handler->isScrolling.set(true);
    EXPECT_FALSE(words[0]->isVisible());
    handler->isScrolling.set(false);
    checker->applyPlacedProposals({});
    clock->advance(UnderlineModel::debounceDelay);
    EXPECT_TRUE(first->wordWindows().isEmpty());
}
