#include "Platform/OverlayWindows/Simulated/SimulatedOverlaySurface.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "ScreenOverlay/OverlayAreaReporter.h"
#include "ScreenOverlay/ScreenConfigurationMonitor.h"
#include "ScreenOverlay/ScreenOverlay.h"
#include "support/ChildSuite.h"
#include "support/CountingTaskClock.h"
#include "support/WaitFor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Platform;
using CSM::CSMRect;
using ScreenOverlay::OverlayAreaReporter;
using ScreenOverlay::OverlayScreenContext;
using ScreenOverlay::ScreenConfigurationMonitor;

namespace {

class OverlayHost : public testing::Test {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    ScreenOverlay::ScreenOverlay overlay;
    std::optional<QRectF> focusFrame;
    std::optional<QRectF> anchor;
    QList<OverlayAreaReporter *> reporters;

    void start() {
        overlay.start(
            QStringLiteral("Orthova"),
            [this]() -> std::optional<CSMRect> {
                if (!focusFrame)
                    return std::nullopt;
                return CSMRect{*focusFrame, ScreenOverlay::accessibilitySpace()};
            },
            [this]() -> std::optional<CSMRect> {
                if (!anchor)
                    return std::nullopt;
                return CSMRect{*anchor, ScreenOverlay::accessibilitySpace()};
            },
            [this](const OverlayScreenContext &) {
                auto *view = new QWidget;
                auto *button = new QLabel(QStringLiteral("pill"), view);
                button->setGeometry(10, 20, 100, 30);
                auto *card = new QLabel(QStringLiteral("card"), view);
                card->setGeometry(200, 50, 80, 40);
                reporters = {new OverlayAreaReporter(button), new OverlayAreaReporter(card, false)};
                return view;
            });
        clock->advance(200ms);
    }
};

TEST_F(OverlayHost, ShowsItsWindowsWhilePresented) {
    start();
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(overlay.window(screen->name()));
    EXPECT_FALSE(overlay.window(screen->name())->isVisible());
    overlay.requestPresent();
    EXPECT_TRUE(overlay.window(screen->name())->isVisible());
    EXPECT_EQ(overlay.window(screen->name())->geometry(), screen->geometry());
    overlay.requestHide();
    EXPECT_FALSE(overlay.window(screen->name())->isVisible());
}

TEST_F(OverlayHost, TakesInputOnlyInTheVisibleReportedAreas) {
    start();
    overlay.requestPresent();
    QScreen *screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(overlay.inputRegion(screen->name()), QRegion(10, 20, 100, 30));
    reporters[1]->setVisible(true);
    EXPECT_EQ(overlay.inputRegion(screen->name()), QRegion(10, 20, 100, 30) + QRegion(200, 50, 80, 40));
    reporters[0]->setVisible(false);
    EXPECT_EQ(overlay.inputRegion(screen->name()), QRegion(200, 50, 80, 40));
}

// Where overlays let clicks through to X11 windows only, the window covers the reported areas and
// a margin for their shadows, the content keeping its place on the screen; off the screen while
// none is reported.
class OverlayHostWhereClicksPassOnlyToX11Windows : public OverlayHost {
protected:
    ScopedService<OverlaySurface> installSurface{OverlaySurface::slot(),
                                                 std::make_shared<SimulatedOverlaySurface>(true, false)};
};

TEST_F(OverlayHostWhereClicksPassOnlyToX11Windows, TheWindowCoversOnlyTheReportedAreas) {
    start();
    overlay.requestPresent();
    QScreen *screen = QGuiApplication::primaryScreen();
    QWidget *window = overlay.window(screen->name());
    ASSERT_TRUE(window && window->isVisible());
    const QPoint corner = screen->geometry().topLeft();
    // The pill at (10, 20, 100, 30) with 24 pixels around, clipped to the screen.
    EXPECT_EQ(window->geometry(), QRect(corner, QSize(134, 74)));
    EXPECT_EQ(overlay.inputRegion(screen->name()), QRegion(10, 20, 100, 30));

    // The card too: the window spans both, and input lies where each is.
    reporters[1]->setVisible(true);
    EXPECT_EQ(window->geometry(), QRect(corner, QSize(304, 114)));
    EXPECT_EQ(overlay.inputRegion(screen->name()), QRegion(10, 20, 100, 30) + QRegion(200, 50, 80, 40));

    // Only the card: the window moves, the card stays where it is on the screen.
    reporters[0]->setVisible(false);
    EXPECT_EQ(window->geometry(), QRect(corner + QPoint(176, 26), QSize(128, 88)));
    EXPECT_EQ(overlay.inputRegion(screen->name()), QRegion(24, 24, 80, 40));

    reporters[1]->setVisible(false);
    EXPECT_FALSE(window->geometry().intersects(screen->geometry())) << "nothing to cover";
    EXPECT_TRUE(window->isVisible());
}

// Paints a circle or a square somewhere inside its frame, the rest clear.
class ShapedOverlayHostView : public QWidget {
public:
    using QWidget::QWidget;
    QRect circle;
    QRect square;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::darkBlue);
        painter.drawEllipse(circle);
        painter.fillRect(square, Qt::darkBlue);
    }
};

// Without a compositor the window shows only what is painted in its reported areas.
class ShapedOverlayHost : public testing::Test {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<SimulatedOverlaySurface> surface;
    std::optional<ScopedService<OverlaySurface>> installSurface;
    ScreenOverlay::ScreenOverlay overlay;
    ShapedOverlayHostView *shape = nullptr;
    QWindow *window = nullptr;
    // The reported area, larger than what is painted in it.
    const QRect area{20, 30, 100, 60};

    void present(bool compositing) {
        surface = std::make_shared<SimulatedOverlaySurface>(compositing);
        installSurface.emplace(OverlaySurface::slot(), surface);
        overlay.start(QStringLiteral("Orthova"), nullptr, nullptr, [this](const OverlayScreenContext &) {
            auto *view = new QWidget;
            shape = new ShapedOverlayHostView(view);
            shape->setGeometry(area);
            shape->circle = QRect(30, 10, 40, 40);  // (50, 40) to (90, 80) in the window
            new OverlayAreaReporter(shape);
            return view;
        });
        overlay.requestPresent();
        window = overlay.window(QGuiApplication::primaryScreen()->name())->windowHandle();
        ASSERT_TRUE(window);
    }

    std::optional<QRegion> bounding() const { return surface->boundingRegion(*window).value_or(std::nullopt); }
};

TEST_F(ShapedOverlayHost, WithoutACompositorShowsWhatIsPaintedAndFollowsItsRepaints) {
    present(false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return bounding().has_value(); }));
    const QRegion circle = *bounding();
    EXPECT_TRUE(QRect(50, 40, 40, 40).contains(circle.boundingRect())) << "inside the circle's bounds";
    EXPECT_GT(circle.boundingRect().width(), 36) << "the circle's anti-aliased edge is kept to half alpha";
    EXPECT_TRUE(circle.contains(QPoint(70, 60)));
    for (const QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(), QPoint(52, 42)})
        EXPECT_FALSE(circle.contains(corner)) << corner.x() << "," << corner.y() << " is not painted";
    EXPECT_EQ(overlay.inputRegion(QGuiApplication::primaryScreen()->name()), QRegion(area))
        << "input still goes to the whole area";

    shape->circle = QRect();
    shape->square = QRect(0, 0, 10, 8);
    shape->update();
    EXPECT_TRUE(TestSupport::waitFor([&] { return bounding() == QRegion(20, 30, 10, 8); }))
        << "the shape follows the repaint: " << bounding().value_or(QRegion()).boundingRect().width();

    shape->hide();
    EXPECT_TRUE(TestSupport::waitFor([&] { return bounding() == QRegion(); })) << "nothing is reported";
}

TEST_F(ShapedOverlayHost, WithACompositorSetsNoShape) {
    present(true);
    EXPECT_TRUE(TestSupport::waitFor([&] { return surface->inputRegion(*window) == QRegion(area); }));
    shape->update();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(surface->boundingRegion(*window), std::nullopt);
}

// The overlay on a counting clock and a display link of its own, told of the AI cursor's provider.
class OverlayHostFrames : public testing::Test {
protected:
    std::shared_ptr<TestSupport::CountingTaskClock> clock = std::make_shared<TestSupport::CountingTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    ScopedService<ScreenOverlay::DisplayLinkTimer> installLink{
        ScreenOverlay::DisplayLinkTimer::slot(),
        std::make_shared<ScreenOverlay::DisplayLinkTimer>([] { return 60.0; })};
    Published<bool> hasActiveProvider{false};
};

// Told of the AI cursor's provider, the overlay asks the anchor every frame only while one is
// active, and the focus frame only then or while presented; otherwise its frame clock sleeps.
TEST_F(OverlayHostFrames, AreFollowedOnlyWhileTheAICursorHasAnActiveProviderOrTheOverlayIsPresented) {
    ScreenOverlay::ScreenOverlay overlay;
    const QRectF onScreen = QGuiApplication::primaryScreen()->geometry().adjusted(10, 10, -10, -10);
    int anchorReads = 0, focusReads = 0;
    overlay.start(
        QStringLiteral("Orthova"),
        [&]() -> std::optional<CSMRect> {
            ++focusReads;
            return CSMRect{onScreen, ScreenOverlay::accessibilitySpace()};
        },
        [&]() -> std::optional<CSMRect> {
            ++anchorReads;
            return std::nullopt;
        },
        nullptr, &hasActiveProvider);
    const auto reads = [&] { return std::pair(anchorReads, focusReads); };

    EXPECT_EQ(clock->wakeUpsDuring(1s), 0);
    EXPECT_EQ(reads(), std::pair(0, 0));
    EXPECT_EQ(overlay.activeOverlayScreen.value(), std::nullopt);

    overlay.requestPresent();
    EXPECT_TRUE(overlay.activeOverlayScreen.value()) << "presenting reads the focus frame at once";
    EXPECT_LE(clock->wakeUpsDuring(1s), 11);
    EXPECT_EQ(reads(), std::pair(0, 11));
    overlay.requestHide();
    EXPECT_EQ(overlay.activeOverlayScreen.value(), std::nullopt);
    EXPECT_EQ(clock->wakeUpsDuring(1s), 0);

    hasActiveProvider.set(true);
    EXPECT_GE(clock->wakeUpsDuring(1s), 59);
    EXPECT_EQ(reads(), std::pair(60, 22));
    EXPECT_TRUE(overlay.activeOverlayScreen.value()) << "the focus frame's screen, with no anchor";

    hasActiveProvider.set(false);
    EXPECT_EQ(overlay.activeOverlayScreen.value(), std::nullopt) << "the frames go with the provider";
    EXPECT_EQ(clock->wakeUpsDuring(1s), 0);
    EXPECT_EQ(reads(), std::pair(60, 22));
}

// Told when the focus frame may have moved, a presented overlay reads it on those notices alone.
TEST_F(OverlayHostFrames, WithFrameNoticesThePresentedOverlayReadsTheFocusFrameOnlyOnThem) {
    QObject noticeSource;
    ScreenOverlay::ScreenOverlay overlay;
    std::optional<QRectF> focusFrame = QGuiApplication::primaryScreen()->geometry().adjusted(10, 10, -10, -10);
    int focusReads = 0;
    overlay.start(
        QStringLiteral("Orthova"),
        [&]() -> std::optional<CSMRect> {
            ++focusReads;
            if (!focusFrame)
                return std::nullopt;
            return CSMRect{*focusFrame, ScreenOverlay::accessibilitySpace()};
        },
        [] { return std::optional<CSMRect>(); }, nullptr, &hasActiveProvider,
        [&](QObject *context, std::function<void()> notice) {
            QObject::connect(&noticeSource, &QObject::objectNameChanged, context, notice);
        });
    const auto tell = [&] { noticeSource.setObjectName(noticeSource.objectName() + QLatin1Char('x')); };

    overlay.requestPresent();
    EXPECT_TRUE(overlay.activeOverlayScreen.value()) << "presenting reads the focus frame at once";
    EXPECT_EQ(clock->wakeUpsDuring(1s), 0) << "and then sleeps";
    EXPECT_EQ(focusReads, 1);

    focusFrame = QRectF(-9000, 0, 10, 10);  // off every screen
    tell();
    EXPECT_EQ(focusReads, 2);
    EXPECT_EQ(overlay.activeOverlayScreen.value(), std::nullopt);

    overlay.requestHide();
    tell();
    EXPECT_EQ(focusReads, 2) << "a hidden overlay without an anchor follows no frame";
}

// Simulated screens: the primary at (1280, 0), "screen-2" left of it.
class OverlayOnSimulatedScreens : public testing::Test {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<SimulatedScreens> screens =
        SimulatedScreens::withGeometries({QRect(1280, 0, 1920, 1080), QRect(0, 0, 1280, 1024)});
    ScopedService<ScreenSource> installScreens{ScreenSource::slot(), screens};
    ScopedService<ScreenConfigurationMonitor> installMonitor{ScreenConfigurationMonitor::slot(),
                                                             std::make_shared<ScreenConfigurationMonitor>()};
    ScreenOverlay::ScreenOverlay overlay;
    std::optional<QRectF> focusFrame;
    QMap<QString, CSMRect> contextFrames;
    QMap<QString, OverlayScreenContext> contexts;

    void start() {
        overlay.start(
            QStringLiteral("Orthova"),
            [this]() -> std::optional<CSMRect> {
                if (!focusFrame)
                    return std::nullopt;
                return CSMRect{*focusFrame, ScreenOverlay::accessibilitySpace()};
            },
            nullptr,
            [this](const OverlayScreenContext &context) {
                const ScreenOverlay::ScreenInfo &screen = context.screen->value();
                contextFrames.insert(screen.isPrimary ? QStringLiteral("primary") : QStringLiteral("other"),
                                     screen.frame);
                contexts.insert(screen.isPrimary ? QStringLiteral("primary") : QStringLiteral("other"), context);
                return new QWidget;
            });
    }

    static void settle() { QCoreApplication::processEvents(); }
};

TEST_F(OverlayOnSimulatedScreens, EachScreenHasAWindowUntilItVanishes) {
    start();
    overlay.requestPresent();
    QPointer<QWidget> left = overlay.window(QStringLiteral("screen-2"));
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->geometry(), QRect(0, 0, 1280, 1024));
    // The content sees each screen in global space, measured from the simulated primary.
    EXPECT_EQ(contextFrames.value(QStringLiteral("primary")).rect, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(contextFrames.value(QStringLiteral("other")).rect, QRectF(-1280, 56, 1280, 1024));

    screens->removeScreen(QStringLiteral("screen-2"));
    settle();
    EXPECT_TRUE(left.isNull()) << "a vanishing screen drops its window";
    EXPECT_EQ(overlay.window(QStringLiteral("screen-2")), nullptr);

    QPointer<QWidget> primary = overlay.window(QStringLiteral("screen-1"));
    screens->setGeometry(QStringLiteral("screen-1"), QRect(0, 0, 2560, 1440));
    settle();
    EXPECT_EQ(overlay.window(QStringLiteral("screen-1")), primary.data()) << "a moved screen keeps its window";
    EXPECT_EQ(primary->geometry(), QRect(0, 0, 2560, 1440));
    EXPECT_EQ(contexts.value(QStringLiteral("primary")).screen->value().frame.rect, QRectF(0, 0, 2560, 1440))
        << "the window's content hears of the move";

    screens->addScreen(QStringLiteral("new"), QRect(2560, 0, 800, 600));
    settle();
    ASSERT_TRUE(overlay.window(QStringLiteral("new")));
    EXPECT_TRUE(overlay.window(QStringLiteral("new"))->isVisible()) << "a new screen's window shows while presented";
}

TEST_F(OverlayOnSimulatedScreens, TheActiveScreenGoesWithItsScreen) {
    start();
    focusFrame = QRectF(-900, 100, 300, 40);  // on the left screen
    clock->advance(200ms);
    ASSERT_TRUE(overlay.activeOverlayScreen.value());
    EXPECT_FALSE(overlay.activeOverlayScreen.value()->isPrimary);
    EXPECT_EQ(overlay.primaryScreen()->frame.rect, QRectF(0, 0, 1920, 1080));

    screens->removeScreen(QStringLiteral("screen-2"));
    settle();
    EXPECT_EQ(overlay.activeOverlayScreen.value(), std::nullopt) << "no screen holds the focus frame any more";
}

// Two screens: the primary on the right at (1280, 0), another left of it.
using OverlayOnTwoScreens = TestSupport::ChildSuite;
TESTSUPPORT_CHILD_CASES("OverlayOnTwoScreens.*");

TEST_F(OverlayOnTwoScreens, TheActiveScreenFollowsTheAnchorThenTheFocusFrame) {
    auto clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    ScreenOverlay::ScreenOverlay overlay;
    std::optional<QRectF> focusFrame, anchor;
    const auto inAccessibility = [](const std::optional<QRectF> &rect) -> std::optional<CSMRect> {
        if (!rect)
            return std::nullopt;
        return CSMRect{*rect, ScreenOverlay::accessibilitySpace()};
    };
    overlay.start(
        QStringLiteral("Orthova"), [&] { return inAccessibility(focusFrame); }, [&] { return inAccessibility(anchor); },
        nullptr);
    int publications = 0;
    QObject receiver;
    overlay.activeOverlayScreen.subscribe(&receiver, [&publications](const auto &) { ++publications; });
    const auto activeIsPrimary = [&]() -> std::optional<bool> {
        const auto active = overlay.activeOverlayScreen.value();
        return active ? std::optional(active->isPrimary) : std::nullopt;
    };

    clock->advance(200ms);
    EXPECT_EQ(activeIsPrimary(), std::nullopt);
    focusFrame = QRectF(100, 100, 300, 40);
    clock->advance(200ms);
    EXPECT_EQ(activeIsPrimary(), true);
    focusFrame = QRectF(-900, 100, 300, 40);  // on the left screen
    clock->advance(200ms);
    EXPECT_EQ(activeIsPrimary(), false);
    anchor = QRectF(500, 500, 10, 20);  // the anchor wins over the focus frame
    clock->advance(200ms);
    EXPECT_EQ(activeIsPrimary(), true);
    EXPECT_EQ(publications, 4) << "each screen once, with no repeats between";
    anchor.reset();
    focusFrame = QRectF(9000, 100, 10, 10);
    clock->advance(200ms);
    EXPECT_EQ(activeIsPrimary(), std::nullopt);
}

TEST(OverlayHostScreens, FollowsTheFramesAcrossTwoScreens) {
    const QByteArray screens = R"({"screens": [{"name": "a", "x": 1280, "y": 0, "width": 1920, "height": 1080},
                                 {"name": "b", "x": 0, "y": 0, "width": 1280, "height": 1024}]})";
    EXPECT_EQ(TestSupport::runSuiteOnScreens(QStringLiteral("OverlayOnTwoScreens"), screens), 0);
}

}  // namespace
