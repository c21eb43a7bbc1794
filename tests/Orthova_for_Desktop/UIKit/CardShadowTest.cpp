#include "Orthova_for_Desktop/UIKit/CardShadow.h"
#include "support/ViewRender.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

// The darkness of a pixel on a white ground, 0 (white) to 255 (black).
int darknessAt(const QImage &image, int x, int y) { return 255 - qGray(image.pixel(x, y)); }

TEST(CardShadow, ShadowsFallOffOutsideTheCardAndNoneIsLeftUnderIt) {
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintCardShadowAndOutline(painter, QRectF(20, 15, 60, 30), 6);
    }
    const int y = 30;
    // Darkest right at the edge, fading with the distance, gone beyond the shadows' reach.
    EXPECT_GT(darknessAt(image, 19, y), darknessAt(image, 17, y));
    EXPECT_GT(darknessAt(image, 17, y), darknessAt(image, 14, y));
    EXPECT_GT(darknessAt(image, 14, y), 0);
    EXPECT_EQ(darknessAt(image, 20 - int(cardShadowExtent) - 1, y), 0);
    // A translucent fill shows no shadow through it: inside, only the white outline.
    EXPECT_EQ(darknessAt(image, 50, 30), 0);
    EXPECT_EQ(darknessAt(image, 22, 30), 0);
}

TEST(CardShadow, TheEffectDrawsTheShadowsOutsideTheWidgetItDecorates) {
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette ground = parent.palette();
    ground.setColor(QPalette::Window, Qt::white);
    parent.setPalette(ground);
    parent.resize(100, 80);
    auto *card = new QWidget(&parent);
    card->setAutoFillBackground(true);
    card->setGeometry(20, 15, 60, 50);
    card->setGraphicsEffect(new CardShadowEffect(6, card));

    const QImage image = TestSupport::renderImage(parent);

    EXPECT_GT(darknessAt(image, 18, 40), 0);
    EXPECT_GT(darknessAt(image, 50, 66), 0);
    EXPECT_EQ(darknessAt(image, 5, 40), 0);
}

}  // namespace
