#include "../SettableAXMonitor.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Underlines/DesktopOverlayServices.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "support/ChildSuite.h"
#include "support/CountingTaskClock.h"
#include "support/LogCapture.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;

namespace {

// Two screens side by side, the primary on the right.
using OnTwoScreens = TestSupport::ChildSuite;
TESTSUPPORT_CHILD_CASES("OnTwoScreens.*");

TEST_F(OnTwoScreens, TheFocusDisplayFollowsTheFocusFrame) {
    const QList<ScreenDescription> screens = ScreenSource::shared()->screens();
    ASSERT_EQ(screens.size(), 2);
    FocusElementGeometry geometry;
    int publications = 0;
    QObject receiver;
    geometry.focusDisplayGeometry.subscribe(&receiver, [&publications](const auto &) { ++publications; });

    geometry.update(QRectF(100, 100, 300, 40), screens);
    ASSERT_TRUE(geometry.focusDisplayGeometry.value());
    EXPECT_EQ(geometry.focusDisplayGeometry.value()->displayFrame, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(geometry.editorBounds.value(), QRectF(100, 100, 300, 40));

    // On the left screen, which lies at −1280 in accessibility space.
    geometry.update(QRectF(-1000, 200, 300, 40), screens);
    ASSERT_TRUE(geometry.focusDisplayGeometry.value());
    EXPECT_EQ(geometry.focusDisplayGeometry.value()->conversion, (DisplayConversion{1, 1280, 0}));
    EXPECT_EQ(geometry.focusDisplayGeometry.value()->conversion.map(QPointF(-1000, 200)), QPointF(280, 200));
    const int before = publications;
    geometry.update(QRectF(-990, 210, 300, 40), screens);
    EXPECT_EQ(publications, before) << "the same display is not published again";

    geometry.update(QRectF(5000, 5000, 10, 10), screens);
    EXPECT_EQ(geometry.focusDisplayGeometry.value(), std::nullopt);
    geometry.update(std::nullopt, screens);
    EXPECT_EQ(geometry.editorBounds.value(), std::nullopt);
}

TEST(FocusElementGeometry, FollowsTheFocusAcrossTwoScreens) {
    const QByteArray screens = R"({"screens": [{"name": "a", "x": 1280, "y": 0, "width": 1920, "height": 1080},
                                 {"name": "b", "x": 0, "y": 0, "width": 1280, "height": 1024}]})";
    EXPECT_EQ(TestSupport::runSuiteOnScreens(QStringLiteral("OnTwoScreens"), screens), 0);
}

// The program's overlay, presented over a focused field, reads the focus frame when the focus,
// the editor's size or its window moves, or a window drag ends, and its frame clock sleeps between.
TEST(DesktopScreenOverlay, ReadsTheFocusFrameWhenTheFocusedInputMayHaveMoved) {
    using namespace std::chrono_literals;
    const auto clock = std::make_shared<TestSupport::CountingTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    ScopedService<ScreenOverlay::DisplayLinkTimer> installLink{
        ScreenOverlay::DisplayLinkTimer::slot(),
        std::make_shared<ScreenOverlay::DisplayLinkTimer>([] { return 60.0; })};
    const auto monitor = std::make_shared<SettableAXMonitor>();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    const std::shared_ptr<UserEventHandler> events = UserEventHandler::makeStandIn();
    ScopedService<UserEventHandler> installEvents{UserEventHandler::slot(), events};
    ScopedService<AICursor> installCursor{AICursor::slot(), AICursor::makeStandIn()};
    const QRectF onScreen = QGuiApplication::primaryScreen()->geometry().adjusted(10, 10, -10, -10);
    int reads = 0;
    DesktopScreenOverlaySetup overlay;
    overlay.setup(
        QStringLiteral("Orthova"),
        [&]() -> std::optional<CSM::CSMRect> {
            ++reads;
            return CSM::CSMRect{onScreen, ScreenOverlay::accessibilitySpace()};
        },
        [] { return std::optional<CSM::CSMRect>(); }, nullptr);
    overlay.requestPresent();
    ASSERT_EQ(reads, 1);
    ASSERT_TRUE(overlay.activeOverlayScreen());
    EXPECT_EQ(clock->wakeUpsDuring(1s), 0);

    const std::vector<std::pair<const char *, std::function<void()>>> moves = {
        {"a new focus", [&] { monitor->focus.set(std::nullopt); }},
        {"the editor's size", [&] { Q_EMIT monitor->editorSizeChanged(); }},
        {"its window's move", [&] { Q_EMIT monitor->windowMoved(); }},
        {"the drag's end",
         [&] {
             events->isDraggingWindow.set(true);
             events->isDraggingWindow.set(false);
         }},
    };
    for (const auto &[move, make] : moves) {
        const int before = reads;
        make();
        EXPECT_EQ(reads, before + 1) << move;
    }
    EXPECT_EQ(clock->wakeUpsDuring(1s), 0);
}

class TextHighlights : public testing::Test {
protected:
    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    ScopedService<AXBackend> installDesktop{AXBackend::slot(), desktop};
    LogCapture log{{.category = QStringLiteral("TextHighlightSource")}};

    AXUIElement field() {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 801;
        const AXUIElement application = desktop->launchApplication(facts);
        const AXUIElement window = desktop->addWindow(application, 9, QRectF(0, 0, 800, 600));
        const AXUIElement area = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setFrame(area, QRectF(100, 50, 400, 160));
        desktop->setText(area, QStringLiteral("Hello brave new world"));
        return area;
    }
};

TEST_F(TextHighlights, CoverTheRangesLinesUntilRemoved) {
    TextHighlightSource source;
    int changes = 0;
    QObject::connect(&source, &TextHighlightSource::highlightsChanged, [&changes] { ++changes; });
    const AXUIElement area = field();
    const auto remove = source.showHighlight({6, 5}, area, RuleType::paraphrase);
    const auto keep = source.showHighlight({0, 5}, area, RuleType::style);
    ASSERT_EQ(source.highlights().size(), 2);
    EXPECT_EQ(source.highlights()[0].type, RuleType::paraphrase);
    EXPECT_FALSE(source.highlights()[0].rect.isEmpty());
    remove();
    remove();  // a second call finds nothing more to remove
    ASSERT_EQ(source.highlights().size(), 1);
    EXPECT_EQ(source.highlights()[0].type, RuleType::style);
    EXPECT_EQ(changes, 3);
    ASSERT_GE(log.records().size(), 2u);
    EXPECT_EQ(log.records()[0].revealedMessage, QStringLiteral("show highlight type=paraphrase requests=1"));
    EXPECT_EQ(log.records()[1].revealedMessage, QStringLiteral("show highlight type=style requests=2"));
}

TEST_F(TextHighlights, RemovingAfterTheSourceIsGoneDoesNothing) {
    std::function<void()> remove;
    {
        TextHighlightSource source;
        remove = source.showHighlight({0, 5}, field(), RuleType::paraphrase);
    }
    remove();
}

}  // namespace
