#include "Orthova_for_Desktop/UIKit/ShimmerViewContainer.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;

namespace {

constexpr ShimmerViewContainer::Seconds shimmerCycle{2.4};
const std::chrono::system_clock::time_point shimmerReference{std::chrono::seconds(978307200)};

// A filled bar that counts its paints.
class ShimmerBar : public QWidget {
public:
    ShimmerBar() { resize(300, 40); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override {
        ++paints;
        QPainter(this).fillRect(rect(), QColor(40, 90, 200));
    }
};

ShimmerViewContainer *shimmerOn(QWidget *content) {
    return new ShimmerViewContainer(content, &ShimmerViewContainer::shimmer, shimmerCycle, 20, 0.8);
}

TEST(Shimmer, PhaseFollowsTheWallClockFromTheReferenceDate) {
    using std::chrono::duration_cast;
    using std::chrono::system_clock;
    const auto at = [](double seconds) {
        return shimmerReference + duration_cast<system_clock::duration>(std::chrono::duration<double>(seconds));
    };
    EXPECT_NEAR(ShimmerViewContainer::phaseAt(at(1.2), shimmerCycle), 0.5, 1e-6);
    EXPECT_NEAR(ShimmerViewContainer::phaseAt(at(2.4 * 300000 + 1.2), shimmerCycle), 0.5, 1e-6);
    EXPECT_NEAR(ShimmerViewContainer::phaseAt(at(0.6), shimmerCycle), 0.25, 1e-6);
    EXPECT_NEAR(ShimmerViewContainer::phaseAt(at(-0.6), shimmerCycle), 0.75, 1e-6);

    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installed(TaskClock::slot(), clock);
    clock->setWallNow(at(2.4 * 1000 + 1.2));
    ShimmerBar first, second;
    EXPECT_NEAR(shimmerOn(&first)->phase(), 0.5, 1e-6);
    EXPECT_EQ(shimmerOn(&second)->phase(), shimmerOn(&first)->phase());
}

TEST(Shimmer, FullOpacityInTheBandMinimumElsewhere) {
    ShimmerBar bar;
    QImage opaque(300, 40, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(Qt::white);
    const QImage shimmered = shimmerOn(&bar)->shimmered(opaque, 0.5);
    EXPECT_EQ(shimmered.format(), QImage::Format_ARGB32_Premultiplied);
    // At phase 0.5 the band is centred on the middle.
    EXPECT_EQ(qAlpha(shimmered.pixel(150, 20)), 255);
    for (const int x : {0, 100, 139, 161, 299})
        EXPECT_EQ(qAlpha(shimmered.pixel(x, 20)), 204) << x;
    const int softEdge = qAlpha(shimmered.pixel(144, 20));
    EXPECT_GT(softEdge, 204);
    EXPECT_LT(softEdge, 255);
    // The band enters at the start of a cycle and has left by its end.
    EXPECT_EQ(qAlpha(shimmerOn(&bar)->shimmered(opaque, 0.0).pixel(0, 20)), 204);
    EXPECT_EQ(qAlpha(shimmerOn(&bar)->shimmered(opaque, 0.999).pixel(299, 20)), 204);
}

TEST(Shimmer, RepaintsOnTheClockOnlyWhileVisible) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installed(TaskClock::slot(), clock);
    ShimmerBar bar;
    shimmerOn(&bar);
    bar.show();
    QApplication::processEvents();
    bar.paints = 0;
    clock->advance(330ms);
    EXPECT_GE(bar.paints, 5);

    bar.hide();
    bar.paints = 0;
    clock->advance(330ms);
    EXPECT_EQ(bar.paints, 0);

    bar.show();
    QApplication::processEvents();
    bar.paints = 0;
    clock->advance(330ms);
    EXPECT_GE(bar.paints, 5);
}

TEST(Shimmer, DrawsTheContentThroughTheBand) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installed(TaskClock::slot(), clock);
    for (const double phase : {0.2, 0.5, 0.8}) {
        clock->setWallNow(shimmerReference + std::chrono::milliseconds(qRound64(phase * 2400)));
        ShimmerBar bar;
        shimmerOn(&bar);
        const QImage drawn = TestSupport::renderImage(bar);
        const int centre = qRound(-20 + phase * 340);
        EXPECT_EQ(qAlpha(drawn.pixel(centre, 20)), 255) << phase;
        TestSupport::saveRender(drawn, QStringLiteral("shimmer/phase-%1.png").arg(qRound(phase * 100)));
    }
}

}  // namespace
