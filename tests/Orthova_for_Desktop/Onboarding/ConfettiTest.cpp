#include "Orthova_for_Desktop/Onboarding/ConfettiController.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiSimulation.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiType.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiWindow.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include "support/LogCapture.h"
#include "support/ViewRender.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

class ConfettiTest : public testing::Test {
protected:
    void pass(std::chrono::milliseconds duration) {
        QCoreApplication::sendPostedEvents();
        for (auto left = duration; left > 0ms; left -= 10ms) {
            clock->advance(std::min(left, std::chrono::milliseconds(10)));
            QCoreApplication::sendPostedEvents();
        }
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1080)});
    Platform::ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    ConfettiController controller{[] { return true; }};
};

TEST_F(ConfettiTest, OneWindowPerScreenForFiveSecondsAndALaterCallKeepsItsOwn) {
    controller.showConfetti();
    ASSERT_EQ(controller.confettiWindows().size(), 2u);
    EXPECT_EQ(controller.confettiWindows()[1]->geometry(), QRect(1440, 0, 1920, 1080));
    EXPECT_EQ(controller.confettiWindows()[0]->windowTitle(), QStringLiteral("Confetti Overlay"));
    pass(4s);
    controller.showConfetti();
    EXPECT_EQ(controller.confettiWindows().size(), 4u);
    pass(1100ms);
    EXPECT_EQ(controller.confettiWindows().size(), 2u);
    pass(3800ms);
    EXPECT_EQ(controller.confettiWindows().size(), 2u);
    pass(200ms);
    EXPECT_TRUE(controller.confettiWindows().empty());
}

TEST_F(ConfettiTest, NoScreenOrNoCompositorShowsNothing) {
    screens->setScreens({});
    controller.showConfetti();
    EXPECT_TRUE(controller.confettiWindows().empty());
    pass(6s);

    screens->setScreens(Platform::SimulatedScreens::withGeometries({QRect(0, 0, 800, 600)})->screens());
    const LogCapture log({QString(), QStringLiteral("ConfettiController"), Platform::LogLevel::Info});
    ConfettiController withoutCompositor([] { return false; });
    withoutCompositor.showConfetti();
    EXPECT_TRUE(withoutCompositor.confettiWindows().empty());
    EXPECT_EQ(log.lines().size(), 1);
}

TEST_F(ConfettiTest, ParticlesAreBornAtTheTopMiddleForASecondAndFall) {
    EXPECT_EQ(ConfettiType::all().size(), 6);
    ConfettiSimulation layer(QSizeF(1080, 1920), {});
    // On a portrait screen too, 100 below the top edge's middle.
    EXPECT_EQ(layer.emitterPosition(), QPointF(540, 100));
    EXPECT_DOUBLE_EQ(ConfettiSimulation::birthRamp(0.5), 0.5);
    EXPECT_DOUBLE_EQ(ConfettiSimulation::fallAcceleration(6), 4000);
    EXPECT_DOUBLE_EQ(ConfettiSimulation::attractorStiffness(0), 80);
    EXPECT_DOUBLE_EQ(ConfettiSimulation::attractorStiffness(2), 5);
    for (int frame = 0; frame < 66; ++frame)
        layer.step(1.0 / 60);
    const size_t born = layer.particles().size();
    // Six cells of 100 a second, ramping from the layer's start to none after a second, from 0.1 s.
    EXPECT_GT(born, 200u);
    EXPECT_LT(born, 290u);
    for (int frame = 0; frame < 180; ++frame)
        layer.step(1.0 / 60);
    EXPECT_EQ(layer.particles().size(), born);
    double lowest = 0;
    for (const ConfettiSimulation::Particle &particle : layer.particles())
        lowest = std::max(lowest, particle.position.y());
    EXPECT_GT(lowest, 400);
}

TEST_F(ConfettiTest, RendersFramesAtHalfASecondAndTwoSeconds) {
    ConfettiWindow window(QRect(0, 0, 960, 600));
    double time = 0;
    for (const double at : {0.5, 2.0}) {
        while (time < at) {
            window.advance(1.0 / 60);
            time += 1.0 / 60;
        }
        QImage frame(960, 600, QImage::Format_ARGB32_Premultiplied);
        frame.fill(QColor(40, 44, 52));
        QPainter painter(&frame);
        window.paintParticles(painter);
        painter.end();
        TestSupport::saveRender(frame, QStringLiteral("onboarding/confetti-%1s.png").arg(at));
    }
}

}  // namespace
