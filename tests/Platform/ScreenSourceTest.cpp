#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/QtScreenSource.h"
#include "Platform/Screens/ScreenWithMouse.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/WindowList/ScreenRectangles.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

QStringList names(const QList<ScreenDescription> &screens) {
    QStringList list;
    for (const ScreenDescription &screen : screens)
        list.append(screen.name + (screen.isPrimary ? QStringLiteral("*") : QString()));
    return list;
}

TEST(QtScreenSource, DescribesQtsScreensAndFollowsEachOfItsSignals) {
    QtScreenSource source;
    QScreen *primary = QGuiApplication::primaryScreen();
    ASSERT_EQ(source.screens().size(), 1);
    const ScreenDescription described = source.screens().first();
    EXPECT_EQ(described.name, primary->name());
    EXPECT_EQ(described.geometry, primary->geometry());
    EXPECT_TRUE(described.isPrimary);
    EXPECT_EQ(described.refreshRate, primary->refreshRate());
    EXPECT_EQ(described.screen, primary);

    int changes = 0;
    QObject::connect(&source, &ScreenSource::screensChanged, [&changes] { ++changes; });
    Q_EMIT primary->geometryChanged(primary->geometry());
    Q_EMIT primary->refreshRateChanged(primary->refreshRate());
    Q_EMIT qGuiApp->primaryScreenChanged(primary);
    EXPECT_EQ(changes, 3);
    // A screen being removed is left out even while Qt still lists it.
    Q_EMIT qGuiApp->screenRemoved(primary);
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(source.screens().isEmpty());
    Q_EMIT qGuiApp->screenAdded(primary);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(source.screens(), QList<ScreenDescription>{described});
}

// Panels the desktop does not tell (offscreen tells none, as weston's XWayland) are taken off;
// a work area the desktop tells is its own.
TEST(QtScreenSource, TakesPanelsTheDesktopDoesNotTellOffWhereItTellsNone) {
    QtScreenSource source;
    QScreen *primary = QGuiApplication::primaryScreen();
    ASSERT_EQ(primary->availableGeometry(), primary->geometry());
    int changes = 0;
    QObject::connect(&source, &ScreenSource::screensChanged, [&changes] { ++changes; });
    source.reserveUntoldPanels(QMargins(0, 32, 0, 0));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(source.screens().size(), 1);
    EXPECT_EQ(source.screens().first().availableGeometry, primary->geometry().adjusted(0, 32, 0, 0));
    EXPECT_EQ(source.screens().first().geometry, primary->geometry());
}

TEST(SimulatedScreens, KeepThePrimaryFirstAndAnnounceEachChange) {
    const auto source = SimulatedScreens::withGeometries({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)});
    int changes = 0;
    QObject::connect(source.get(), &ScreenSource::screensChanged, [&changes] { ++changes; });
    EXPECT_EQ(names(source->screens()), QStringList({"screen-1*", "screen-2"}));

    source->makePrimary(QStringLiteral("screen-2"));
    EXPECT_EQ(names(source->screens()), QStringList({"screen-2*", "screen-1"}));
    EXPECT_EQ(source->primaryGeometry(), QRect(1920, 0, 1280, 1024));
    source->addScreen(QStringLiteral("left"), QRect(-1024, 0, 1024, 768));
    source->setGeometry(QStringLiteral("screen-1"), QRect(0, 0, 2560, 1440));
    EXPECT_EQ(source->screens().at(1).geometry, QRect(0, 0, 2560, 1440));
    source->removeScreen(QStringLiteral("screen-2"));
    EXPECT_EQ(names(source->screens()), QStringList({"screen-1*", "left"}));
    EXPECT_EQ(changes, 4);
}

class OnSimulatedScreens : public testing::Test {
protected:
    // The primary right of a second screen, both in Qt global coordinates.
    std::shared_ptr<SimulatedScreens> screens =
        SimulatedScreens::withGeometries({QRect(1280, 0, 1920, 1080), QRect(0, 0, 1280, 1024)});
    ScopedService<ScreenSource> installScreens{ScreenSource::slot(), screens};
    std::shared_ptr<SimulatedGlobalEvents> events = std::make_shared<SimulatedGlobalEvents>();
    ScopedService<GlobalEventMonitor> installEvents{GlobalEventMonitor::slot(), events};
};

TEST_F(OnSimulatedScreens, TheMouseFindsItsScreenInTheOneList) {
    const struct {
        QPointF mouse;
        std::optional<QString> screen;
    } cases[] = {
        {{1300, 500}, QStringLiteral("screen-1")},
        {{1279, 500}, QStringLiteral("screen-2")},
        {{1280, 0}, QStringLiteral("screen-1")},  // the border belongs to the screen it starts
        {{100, 1050}, std::nullopt},              // below the shorter screen
        {{3200, 10}, std::nullopt},
    };
    for (const auto &entry : cases) {
        events->setMouseLocation(entry.mouse);
        const auto found = screenDescriptionWithMouse();
        EXPECT_EQ(found ? std::optional(found->name) : std::nullopt, entry.screen) << entry.mouse.x();
        EXPECT_EQ(screenWithMouse(), nullptr) << "a simulated screen has no Qt screen";
    }
}

TEST_F(OnSimulatedScreens, ConversionsMeasureFromTheSourcesPrimary) {
    EXPECT_EQ(accessibilityPointFromQt(QPointF(1380, 100)), QPointF(100, 100));
    EXPECT_EQ(accessibilityPointFromQt(QPointF(280, 100)), QPointF(-1000, 100));
    EXPECT_EQ(globalPointFromQt(QPointF(1380, 100)), QPointF(100, 980));
    EXPECT_EQ(flippedForPrimaryScreen(QRectF(5, 100, 50, 200)), QRectF(5, 780, 50, 200));

    screens->makePrimary(QStringLiteral("screen-2"));
    EXPECT_EQ(accessibilityPointFromQt(QPointF(1380, 100)), QPointF(1380, 100));
    EXPECT_EQ(globalPointFromQt(QPointF(1380, 100)), QPointF(1380, 924));
}

}  // namespace
