#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "ScreenOverlay/ScreenConfigurationMonitor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Platform;
using ScreenOverlay::ScreenConfigurationMonitor;

namespace {

class ScreenConfigurationMonitorTest : public testing::Test {
protected:
    std::shared_ptr<SimulatedScreens> screens =
        SimulatedScreens::withGeometries({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)});
    ScreenConfigurationMonitor monitor{screens};
    QList<QList<ScreenDescription>> published;
    QObject receiver;

    void SetUp() override {
        monitor.screens.subscribe(&receiver, [this](const QList<ScreenDescription> &list) { published.append(list); });
    }

    QStringList publishedNames(qsizetype index) const {
        QStringList names;
        for (const ScreenDescription &screen : published.at(index))
            names.append(screen.name);
        return names;
    }
};

TEST_F(ScreenConfigurationMonitorTest, PublishesThePrimaryFirstInALaterMainThreadTask) {
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(publishedNames(0), QStringList({"screen-1", "screen-2"}));

    screens->makePrimary(QStringLiteral("screen-2"));
    EXPECT_EQ(published.size(), 1) << "replaced in a queued task, not inside the source's signal";
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(publishedNames(1), QStringList({"screen-2", "screen-1"}));
    EXPECT_TRUE(published.at(1).first().isPrimary);
}

TEST_F(ScreenConfigurationMonitorTest, RepublishesOnEveryKindOfChange) {
    screens->setGeometry(QStringLiteral("screen-2"), QRect(1920, 0, 2560, 1440));
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(published.at(1).at(1).geometry, QRect(1920, 0, 2560, 1440));
    screens->addScreen(QStringLiteral("left"), QRect(-1024, 0, 1024, 768));
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 3);
    EXPECT_EQ(publishedNames(2), QStringList({"screen-1", "screen-2", "left"}));
    screens->removeScreen(QStringLiteral("screen-1"));
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 4);
    EXPECT_EQ(publishedNames(3), QStringList({"screen-2", "left"}));
    EXPECT_EQ(monitor.screens.value(), published.last());
}

}  // namespace
