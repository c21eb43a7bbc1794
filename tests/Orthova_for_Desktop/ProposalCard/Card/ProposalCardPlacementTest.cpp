#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardPlacement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using namespace Orthova;
using namespace Orthova::ProposalCardPlacement;

namespace {

const QRectF screen(0, 0, 1920, 1050);

std::string describe(const QRectF &rect) {
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

struct MatchRow {
    const char *name;
    bool isLargeCard;
    QList<QRectF> matchFrames;  // top-down, only their extent matters here
    QPointF anchor;             // global
    QRectF visibleFrame;
    QRectF expectedFrame;
    WindowState expectedState;
};

TEST(ProposalCardPlacementTest, AtMatch) {
    const std::vector<MatchRow> rows{
        {"one line near the top opens under it",
         false,
         {QRectF(100, 100, 80, 14)},
         {100, 966},
         screen,
         QRectF(100, 718, 240, 240),
         WindowState::openUnder},
        {"the last line opens over it",
         false,
         {QRectF(100, 1000, 80, 14)},
         {100, 66},
         screen,
         QRectF(100, 88, 240, 240),
         WindowState::openOver},
        {"three lines: over the first",
         false,
         {QRectF(100, 970, 300, 14), QRectF(50, 986, 300, 14), QRectF(50, 1002, 200, 14)},
         {50, 64},
         screen,
         QRectF(50, 118, 240, 240),
         WindowState::openOver},
        {"no room either way opens under, partly off screen",
         false,
         {QRectF(0, 86, 80, 14)},
         {100, 200},
         QRectF(0, 0, 1920, 300),
         QRectF(100, -48, 240, 240),
         WindowState::openUnder},
        {"left of the visible frame starts at its left edge",
         false,
         {QRectF(1900, 100, 80, 14)},
         {1900, 966},
         QRectF(1920, 0, 1920, 1050),
         QRectF(1920, 718, 240, 240),
         WindowState::openUnder},
        {"near the right edge shifts inside by the gap",
         false,
         {QRectF(1800, 100, 80, 14)},
         {1800, 966},
         screen,
         QRectF(1672, 718, 240, 240),
         WindowState::openUnder},
        {"the shift uses the card's own width",
         true,
         {QRectF(1500, 100, 80, 14)},
         {1500, 966},
         screen,
         QRectF(1412, 638, 500, 320),
         WindowState::openUnder},
        {"a screen narrower than the card keeps its left edge",
         false,
         {QRectF(50, 100, 80, 14)},
         {50, 966},
         QRectF(0, 0, 200, 1050),
         QRectF(0, 718, 240, 240),
         WindowState::openUnder},
        {"the large card opens under with its full size",
         true,
         {QRectF(100, 100, 80, 14)},
         {100, 966},
         screen,
         QRectF(100, 638, 500, 320),
         WindowState::openUnder},
    };
    for (const MatchRow &row : rows) {
        SCOPED_TRACE(row.name);
        const Placement placement = placeAtMatch(row.isLargeCard, row.matchFrames, row.anchor, row.visibleFrame);
        EXPECT_EQ(placement.frame, row.expectedFrame) << describe(placement.frame);
        EXPECT_EQ(placement.state, row.expectedState);
        EXPECT_EQ(alignsTop(placement.state), row.expectedState == WindowState::openUnder);
    }
}

struct WidgetRow {
    const char *name;
    std::int64_t snapTargetIndex;
    QRectF widgetFrame;
    QRectF visibleFrame;
    QRectF expectedFrame;
    WindowState expectedState;
};

TEST(ProposalCardPlacementTest, BesideWidget) {
    const QRectF high(1000, 500, 72, 24);
    const QRectF low(1000, 100, 72, 24);
    const QRectF shortScreen(0, 0, 1920, 300);
    const std::vector<WidgetRow> rows{
        {"0 with room: under, offset right", 0, high, screen, QRectF(1032, 172, 500, 320), WindowState::openUnder},
        {"1 with room: under, right-aligned", 1, high, screen, QRectF(564, 172, 500, 320), WindowState::openUnder},
        {"2 with room: over", 2, high, screen, QRectF(1032, 532, 500, 320), WindowState::openOver},
        {"3 with room: over, right-aligned", 3, high, screen, QRectF(564, 532, 500, 320), WindowState::openOver},
        {"0 without room below: over", 0, low, screen, QRectF(1032, 132, 500, 320), WindowState::openOver},
        {"1 without room below: over", 1, low, screen, QRectF(564, 132, 500, 320), WindowState::openOver},
        {"0 without any room: under", 0, low, shortScreen, QRectF(1032, -228, 500, 320), WindowState::openUnder},
        {"1 without any room: under", 1, low, shortScreen, QRectF(564, -228, 500, 320), WindowState::openUnder},
        {"2 without any room: over", 2, low, shortScreen, QRectF(1032, 132, 500, 320), WindowState::openOver},
        {"3 without any room: over", 3, low, shortScreen, QRectF(564, 132, 500, 320), WindowState::openOver},
        {"near the right edge: shifted inside", 0, QRectF(1800, 500, 72, 24), screen, QRectF(1412, 172, 500, 320),
         WindowState::openUnder},
    };
    for (const WidgetRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QPointF anchor(row.widgetFrame.left(), row.widgetFrame.bottom());
        const Placement placement =
            placeBesideWidget(true, row.widgetFrame, anchor, row.visibleFrame, row.snapTargetIndex);
        EXPECT_EQ(placement.frame, row.expectedFrame) << describe(placement.frame);
        EXPECT_EQ(placement.state, row.expectedState);
    }
}

TEST(ProposalCardPlacementTest, SizesFitTheirContent) {
    EXPECT_EQ(cardSize(false), QSizeF(240, 240));
    // The paraphrasing card is 500 wide.
    EXPECT_GE(cardSize(true).width(), 500);
    EXPECT_EQ(cardSize(true).height(), 320);
}

TEST(ProposalCardPlacementTest, AnchorIsTheBottomLeftOfUsableRectanglesInGlobalSpace) {
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const double primaryHeight = QGuiApplication::primaryScreen()->geometry().height();
    EXPECT_FALSE(matchAnchor({}).has_value());
    EXPECT_FALSE(matchAnchor({QRectF(10, 10, 0, 14), QRectF(10, 10, 40, 0)}).has_value());
    const auto anchor = matchAnchor({QRectF(30, 100, 50, 14), QRectF(10, 120, 0, 14), QRectF(20, 116, 40, 14)});
    ASSERT_TRUE(anchor.has_value());
    EXPECT_EQ(*anchor, QPointF(20, primaryHeight - 130));
}

TEST(ProposalCardPlacementTest, EdgesSnapToDevicePixels) {
    EXPECT_EQ(alignedToPixels(QRectF(10.3, 20.26, 240, 240), 2), QRectF(10.5, 20.5, 240, 240));
    EXPECT_EQ(alignedToPixels(QRectF(10.3, 20.7, 240, 240), 1), QRectF(10, 21, 240, 240));
}

}  // namespace
