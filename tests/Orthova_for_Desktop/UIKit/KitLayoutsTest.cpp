#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/UIKit/CheckListItemView.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"
#include "Orthova_for_Desktop/UIKit/Line.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/ViewRender.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

QLabel *block(const QString &text, QSize size) {
    auto *label = new QLabel(text);
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: #8fa8ec"));  // a stand-in part, not kit colour
    return label;
}

bool sameRgb(QColor a, QColor b) { return a.rgb() == b.rgb(); }

TEST(KitLayouts, WithoutHeaderAndFooterOnlyTheContentShowsOnTheDefaultBackground) {
    const ScopedAppearance light(Appearance::light);
    QLabel *content = block(QStringLiteral("content"), QSize(100, 40));
    ContentWithHeaderFooterLayout layout(content);
    EXPECT_EQ(layout.backgroundColor(), Colors::bgndDefault());
    EXPECT_EQ(layout.children().size(), 2);  // the column and the content
    layout.resize(160, 60);
    const QImage image = renderImage(layout);
    EXPECT_EQ(content->geometry(), QRect(30, 10, 100, 40));  // centred
    EXPECT_TRUE(sameRgb(image.pixelColor(5, 5), Assets::color(Colors::bgndDefault())));
    saveRender(layout, QStringLiteral("layouts/content-only-light.png"));
}

TEST(KitLayouts, HeaderContentAndFooterStackWithoutSpacingOnTheGivenColour) {
    QLabel *header = block(QStringLiteral("header"), QSize(120, 20));
    QLabel *content = block(QStringLiteral("content"), QSize(80, 40));
    QLabel *footer = block(QStringLiteral("footer"), QSize(120, 20));
    ContentWithHeaderFooterLayout layout(content, header, footer, Colors::bgndSunken());
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const QImage image = renderImage(layout);
        EXPECT_EQ(header->geometry().bottom() + 1, content->y());
        EXPECT_EQ(content->geometry().bottom() + 1, footer->y());
        EXPECT_EQ(content->x(), 20);
        EXPECT_TRUE(sameRgb(image.pixelColor(2, 30), Assets::color(Colors::bgndSunken())));
        saveRender(image, appearance == Appearance::dark ? QStringLiteral("layouts/header-footer-dark.png")
                                                         : QStringLiteral("layouts/header-footer-light.png"));
    }
}

TEST(KitLayouts, ALongCheckListTextWrapsWhileItsIconStaysAtTheTop) {
    const ScopedAppearance light(Appearance::light);
    CheckListItemView item(
        QStringLiteral("Checks spelling, grammar and style in every application you enable, "
                       "and suggests clearer wording for long sentences."));
    const int oneLine = QFontMetrics(item.font()).height();
    ASSERT_TRUE(item.hasHeightForWidth());
    EXPECT_GT(item.heightForWidth(220), 3 * oneLine);
    item.resize(220, item.heightForWidth(220));
    const QImage image = renderImage(item);
    const QColor icon = Assets::color(Colors::iconSelected());
    EXPECT_TRUE(sameRgb(image.pixelColor(3, 10), icon));
    EXPECT_FALSE(sameRgb(image.pixelColor(3, image.height() - 4), icon));
    saveRender(image, QStringLiteral("layouts/check-list-item-light.png"));
}

TEST(KitLayouts, TheSpinnerKeepsItsRotationForOneDurationThenTurnsOncePerDuration) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    const CircularProgressView::Seconds d = 0.65s;
    CircularProgressView spinner(0, 0.35, 30, d);
    EXPECT_EQ(spinner.rotationDegree(), 30);
    spinner.show();
    const auto at = [&](double turns) {
        clock->advance(std::chrono::duration_cast<std::chrono::nanoseconds>(d * turns));
        return spinner.rotationDegree();
    };
    EXPECT_NEAR(at(0.5), 30, 1e-6);
    EXPECT_NEAR(at(1.0), 180, 1e-6);  // 1.5 d
    EXPECT_NEAR(at(0.75), 90, 1e-6);  // 2.25 d
    spinner.hide();
    EXPECT_EQ(spinner.rotationDegree(), 30);

    EXPECT_EQ(CircularProgressView::rotationAfter(0s, d, 12), 12);
    EXPECT_NEAR(CircularProgressView::rotationAfter(d, d, 12), 0, 1e-9);
    EXPECT_NEAR(CircularProgressView::rotationAfter(d * 3.5, d, 12), 180, 1e-6);
}

TEST(KitLayouts, TheSpinnerArcStartsAtThreeOClockAndRunsClockwise) {
    const ScopedAppearance light(Appearance::light);
    CircularProgressView quarter(0, 0.25, 0, 1s);
    quarter.resize(16, 16);
    const QImage image = renderImage(quarter);
    const QColor stroke = Assets::color(Colors::brandBold());
    // From 3 o'clock down to 6 o'clock on screen: the lower right, not the upper right.
    EXPECT_TRUE(sameRgb(image.pixelColor(13, 11), stroke));
    EXPECT_FALSE(sameRgb(image.pixelColor(13, 4), stroke));
    EXPECT_EQ(quarter.maximumSize(), QSize(16, 16));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        CircularProgressView spinner(0, 0.35, 0, 0.65s);
        spinner.resize(16, 16);
        saveRender(spinner, appearance == Appearance::dark ? QStringLiteral("layouts/spinner-dark.png")
                                                           : QStringLiteral("layouts/spinner-light.png"));
    }
}

TEST(KitLayouts, ALineIsOneSegmentAlongTheTopOrTheLeftEdge) {
    const struct {
        Line::Direction direction;
        QRectF frame;
        QPointF end;
    } cases[] = {
        {Line::Direction::horizontal, QRectF(5, 5, 40, 10), QPointF(40, 0)},
        {Line::Direction::vertical, QRectF(5, 5, 40, 10), QPointF(0, 10)},
        {Line::Direction::horizontal, QRectF(0, 0, 0, 10), QPointF(0, 0)},
        {Line::Direction::vertical, QRectF(0, 0, 40, 0), QPointF(0, 0)},
    };
    for (const auto &[direction, frame, end] : cases) {
        const QPainterPath path = Line{direction}.path(frame);
        // Qt keeps no element for a segment of length 0.
        ASSERT_EQ(path.elementCount(), end.isNull() ? 1 : 2);
        EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 0));
        EXPECT_EQ(path.currentPosition(), end);
        EXPECT_EQ(path.length(), end.x() + end.y());
    }
    QPen dashed(Qt::black, 1, Qt::DashLine);
    LineView line(Line::Direction::horizontal, dashed);
    line.resize(60, 4);
    const QImage image = renderImage(line);
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(1, 2), QColor(Qt::black));
    saveRender(image, QStringLiteral("layouts/line.png"));
}

}  // namespace
