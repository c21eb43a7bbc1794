#include "Orthova_for_Desktop/Onboarding/ConfettiController.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiSimulation.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiSprites.h"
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

#include <numbers>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

// How much is painted, and where its middle lies.
struct ConfettiInk {
    double alpha = 0;
    QPointF centre;
};
ConfettiInk confettiInk(const QImage &image) {
    ConfettiInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double alpha = qAlpha(image.pixel(x, y));
            ink.alpha += alpha;
            ink.centre += QPointF(x, y) * alpha;
        }
    if (ink.alpha > 0)
        ink.centre /= ink.alpha;
    return ink;
}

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

TEST_F(ConfettiTest, ATurnedSpriteLandsWhereATurnedDrawPutsTheImage) {
    // A bar off the middle: where it lands shows the way it turned and the sprite's placement.
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(60, 15, 30, 12), Qt::red);
    const double step = 2 * std::numbers::pi / ConfettiSprites::angleSteps;
    const struct {
        double angle;
        double opacity;
    } cases[] = {{0, 1}, {16 * step, 1}, {-16 * step, 0.5}, {33 * step + 6 * std::numbers::pi, 1}, {-0.2 * step, 1}};
    for (const auto &[angle, opacity] : cases) {
        SCOPED_TRACE(angle);
        const QPoint centre(150, 150);
        QImage expected(300, 300, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QImage actual = expected;
        QPainter turned(&expected);
        turned.setRenderHint(QPainter::SmoothPixmapTransform);
        turned.setOpacity(opacity);
        turned.setTransform(QTransform::fromTranslate(centre.x(), centre.y()).rotateRadians(angle));
        turned.drawImage(QPointF(-50, -50), image);
        turned.end();
        ConfettiSprites sprites(image, opacity);
        const ConfettiSprites::Sprite &sprite = sprites.at(angle);
        QPainter(&actual).drawImage(centre + sprite.offset, sprite.image);

        const ConfettiInk want = confettiInk(expected);
        const ConfettiInk got = confettiInk(actual);
        EXPECT_NEAR(got.alpha, want.alpha, want.alpha * 0.03);
        EXPECT_NEAR(got.centre.x(), want.centre.x(), 1.5);
        EXPECT_NEAR(got.centre.y(), want.centre.y(), 1.5);
        // A whole turn more is the same image.
        EXPECT_EQ(sprites.at(angle + 2 * std::numbers::pi).image.cacheKey(), sprite.image.cacheKey());
    }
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
