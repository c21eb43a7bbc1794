// Windows stay inside the available geometry of their screen, whatever they grow to.
#include "Platform/Screens/KeepOnScreen.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/WaitFor.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(KeepOnScreen, AFrameIsMovedBackInsideTheAvailableAreaOfItsScreen) {
    // A 1600 × 900 screen with a 28-point panel at its top, and a second screen to its right.
    QList<ScreenDescription> screens(2);
    screens[0].geometry = QRect(0, 0, 1600, 900);
    screens[0].availableGeometry = QRect(0, 28, 1600, 872);
    screens[1].geometry = QRect(1600, 0, 1280, 1024);
    screens[1].availableGeometry = screens[1].geometry;
    const struct {
        const char *name;
        QRect frame;
        QPoint placed;
    } cases[] = {
        {"inside", QRect(100, 100, 480, 400), QPoint(100, 100)},
        {"past the bottom", QRect(560, 211, 480, 735), QPoint(560, 165)},
        {"under the panel", QRect(100, 0, 480, 400), QPoint(100, 28)},
        {"past the left", QRect(-50, 100, 480, 400), QPoint(0, 100)},
        {"taller than the area keeps its top inside", QRect(100, 300, 480, 985), QPoint(100, 28)},
        {"on the second screen, past its right", QRect(2700, 100, 480, 400), QPoint(2400, 100)},
        {"below both screens goes to the nearer one", QRect(1500, 950, 200, 200), QPoint(1600, 824)},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(frameInsideScreens(example.frame, screens), QRect(example.placed, example.frame.size()));
    }
    EXPECT_EQ(frameInsideScreens(QRect(-50, 100, 480, 400), {}), QRect(-50, 100, 480, 400)) << "no screens";
}

TEST(KeepOnScreen, AWindowThatGrowsPastTheBottomMovesUp) {
    const auto screens = SimulatedScreens::withGeometries({QRect(0, 0, 800, 600)});
    const ScopedService<ScreenSource> installScreens(ScreenSource::slot(), screens);
    QWidget window;
    auto *page = new QWidget;
    page->setFixedSize(300, 200);
    (new QVBoxLayout(&window))->addWidget(page);
    keepOnScreen(window);
    window.move(100, 350);
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isVisible(); }));
    EXPECT_EQ(window.frameGeometry().top(), 350) << "a window that fits stays where it was put";
    page->setFixedSize(300, 400);
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.frameGeometry().height() > 400; }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.frameGeometry().bottom() == 599; }))
        << window.frameGeometry().bottom();
    EXPECT_EQ(window.frameGeometry().left(), 100);
}

}  // namespace
