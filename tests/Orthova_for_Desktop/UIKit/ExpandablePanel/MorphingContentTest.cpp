#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"

#include <QApplication>
#include <QParallelAnimationGroup>

#include <gtest/gtest.h>

using namespace ExpandablePanel;

namespace {

struct Sample {
    int ms;
    qreal outgoing;
    qreal incoming;
};

// Ease-out at half its time stands at 0.685, ease-in at 0.315.
constexpr qreal early = 0.685;
constexpr qreal late = 0.315;

void expectSamples(MorphingContent &content, const std::vector<Sample> &samples) {
    for (const Sample &sample : samples) {
        content.transition()->setCurrentTime(sample.ms);
        EXPECT_NEAR(content.outgoingOpacity(), sample.outgoing, 0.01) << sample.ms << " ms";
        EXPECT_NEAR(content.incomingOpacity(), sample.incoming, 0.01) << sample.ms << " ms";
    }
}

struct MorphingFixture {
    QWidget *outgoing = new QWidget;
    QWidget *incoming = new QWidget;
    MorphingContent content{false, outgoing, incoming};

    MorphingFixture() {
        outgoing->setFixedSize(80, 30);
        incoming->setMinimumSize(200, 120);
        content.resize(200, 120);
    }
};

TEST(MorphingContent, LeavingSideFadesFastArrivingSideLate) {
    MorphingFixture fixture;
    fixture.content.setShowsIncoming(true);
    fixture.content.transition()->pause();
    expectSamples(fixture.content, {{60, 1 - early, 0}, {120, 0, 0}, {310, 0, late}, {400, 0, 1}});

    fixture.content.setShowsIncoming(false);
    fixture.content.transition()->pause();
    expectSamples(fixture.content, {{60, 0, 1 - early}, {120, 0, 0}, {310, late, 0}, {400, 1, 0}});
}

TEST(MorphingContent, HiddenSideKeepsGeometryAndTakesNoClick) {
    MorphingFixture fixture;
    fixture.content.show();
    QApplication::processEvents();
    const QRect outgoingGeometry = fixture.outgoing->geometry();
    const QRect incomingGeometry = fixture.incoming->geometry();
    EXPECT_EQ(outgoingGeometry, QRect(0, 0, 80, 30));
    EXPECT_EQ(fixture.content.childAt(10, 10), fixture.outgoing);

    fixture.content.setShowsIncoming(true);
    fixture.content.transition()->setCurrentTime(400);
    QApplication::processEvents();
    EXPECT_EQ(fixture.outgoing->geometry(), outgoingGeometry);
    EXPECT_EQ(fixture.incoming->geometry(), incomingGeometry);
    EXPECT_TRUE(fixture.outgoing->isVisible());
    EXPECT_EQ(fixture.content.childAt(10, 10), fixture.incoming);

    fixture.content.setShowsIncoming(false);
    EXPECT_EQ(fixture.content.childAt(10, 10), fixture.outgoing);
    EXPECT_EQ(fixture.content.childAt(150, 100), nullptr);
}

}  // namespace
