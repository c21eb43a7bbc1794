// Translucent windows on a desktop without a compositing manager are shaped to what they paint;
// with one they are left alone. Over the simulated overlay surface, which records the shapes.
#include "Platform/OverlayWindows/PaintedPixels.h"
#include "Platform/OverlayWindows/Simulated/SimulatedOverlaySurface.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/WaitFor.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// A rounded plate with a faint shadow round it and an anti-aliased dot beside it.
QImage plateWithShadow(QImage::Format format) {
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(4, 4, 72, 52), 12, 12);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRoundedRect(QRectF(8, 8, 64, 44), 10, 10);
    painter.setBrush(QColor(40, 90, 200));
    painter.drawEllipse(QRectF(88, 20, 21.5, 21.5));
    painter.end();
    return image.convertToFormat(format);
}

// Whether two regions cover the same pixels, whatever rectangles make them up.
bool covers(const QRegion &a, const QRegion &b) { return (a ^ b).isEmpty(); }

// What Qt's own mask makes of the image: the oracle for paintedPixels.
QRegion maskOf(const QImage &image) {
    return QRegion(QBitmap::fromImage(
        image.convertToFormat(QImage::Format_ARGB32_Premultiplied).createAlphaMask(Qt::ThresholdAlphaDither)));
}

TEST(PaintedPixels, TakesWhatIsPaintedAtHalfAlphaOrMoreInAnyFormat) {
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGBA8888}) {
        SCOPED_TRACE(format);
        const QImage image = plateWithShadow(format);
        const QRegion painted = paintedPixels(image, image.rect());
        EXPECT_TRUE(covers(painted, maskOf(image)));
        EXPECT_TRUE(painted.contains(QPoint(40, 30)));
        EXPECT_FALSE(painted.contains(QPoint(5, 30))) << "the faint shadow falls out";
        EXPECT_FALSE(painted.contains(QPoint(8, 8))) << "the rounded corner is clear";
        EXPECT_TRUE(painted.contains(QPoint(98, 30)));
        // Only what lies inside the area is read.
        EXPECT_TRUE(covers(paintedPixels(image, QRect(80, 0, 40, 60)), maskOf(image) & QRegion(80, 0, 40, 60)));
        EXPECT_EQ(paintedPixels(image, QRect(200, 0, 40, 60)), QRegion());
    }
}

TEST(PaintedPixels, ALogicalRegionCoversEveryPixelItTouches) {
    EXPECT_EQ(logicalRegion(QRegion(3, 3, 3, 3), 1.5), QRegion(2, 2, 2, 2));
    EXPECT_EQ(logicalRegion(QRegion(4, 0, 2, 1), 2), QRegion(2, 0, 1, 1));
    EXPECT_EQ(logicalRegion(QRegion(5, 1, 1, 1), 2), QRegion(2, 0, 1, 1));
    EXPECT_EQ(logicalRegion(QRegion(3, 3, 3, 3), 1), QRegion(3, 3, 3, 3));
}

// Paints a square of its size somewhere, the rest clear.
class SquareWindow : public QWidget {
public:
    QRect square{10, 10, 20, 20};

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(square, Qt::darkBlue); }
};

class TranslucentWindowTest : public testing::Test {
protected:
    void install(bool compositing) {
        surface = std::make_shared<SimulatedOverlaySurface>(compositing);
        installed.emplace(OverlaySurface::slot(), surface);
    }
    // The bounding shape last set on the window; nothing when none was.
    std::optional<std::optional<QRegion>> bounding() const { return surface->boundingRegion(*window.windowHandle()); }
    // Whether the last shape set covers exactly the region.
    bool shapeIs(const QRegion &region) const {
        const std::optional<QRegion> shape = bounding().value_or(std::nullopt);
        return shape && covers(*shape, region);
    }

    std::shared_ptr<SimulatedOverlaySurface> surface;
    std::optional<ScopedService<OverlaySurface>> installed;
    SquareWindow window;
    TranslucentWindow &translucent = TranslucentWindow::attach(window);
};

TEST_F(TranslucentWindowTest, WithoutACompositorTheShapeIsWhatIsPaintedFromTheFirstFrameOn) {
    install(false);
    EXPECT_EQ(&TranslucentWindow::attach(window), &translucent) << "one helper per window";
    EXPECT_EQ(TranslucentWindow::of(window), &translucent);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    bool announced = false;
    QObject::connect(&translucent, &TranslucentWindow::shapedChanged, &window,
                     [&](bool shaped) { announced = shaped; });
    window.resize(100, 80);
    window.show();
    // Set at the show, before any paint reached the window.
    EXPECT_TRUE(announced);
    EXPECT_TRUE(translucent.isShaped());
    EXPECT_TRUE(shapeIs(QRegion(10, 10, 20, 20)));

    window.square = QRect(50, 40, 30, 10);
    window.update();
    EXPECT_TRUE(TestSupport::waitFor([&] { return shapeIs(QRegion(50, 40, 30, 10)); })) << "follows each paint";
    EXPECT_TRUE(covers(translucent.shape().value_or(QRegion()), QRegion(50, 40, 30, 10)));

    // Only the paintable areas are read: what lies outside them is not shown.
    translucent.setPaintableAreas(QRegion(0, 0, 60, 80));
    EXPECT_TRUE(TestSupport::waitFor([&] { return shapeIs(QRegion(50, 40, 10, 10)); }));
    translucent.setPaintableAreas(QRegion());
    EXPECT_TRUE(TestSupport::waitFor([&] { return shapeIs(QRegion()); }));
}

TEST_F(TranslucentWindowTest, WithACompositorNothingIsShapedAndAnEarlierShapeIsTakenAway) {
    install(true);
    window.show();
    window.update();
    QCoreApplication::processEvents();
    EXPECT_FALSE(translucent.isShaped());
    EXPECT_EQ(bounding(), std::nullopt) << "never touched";

    // Shown once without one, then again after a compositing manager started.
    window.hide();
    install(false);
    window.show();
    ASSERT_TRUE(shapeIs(QRegion(10, 10, 20, 20)));
    window.hide();
    install(true);
    window.show();
    EXPECT_FALSE(translucent.isShaped());
    EXPECT_EQ(bounding(), std::optional<std::optional<QRegion>>(std::in_place, std::nullopt))
        << "the whole window again";
}

}  // namespace
