#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/OverlayAreaReporter.h"
#include "ScreenOverlay/ScreenOverlay.h"
#include "support/ChildSuite.h"

#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Platform;
using CSM::CSMRect;
using ScreenOverlay::OverlayAreaReporter;
using ScreenOverlay::OverlayScreenContext;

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

// Two screens: the primary on the right at (1280, 0), another left of it.
using OverlayOnTwoScreens = TestSupport::ChildSuite;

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
