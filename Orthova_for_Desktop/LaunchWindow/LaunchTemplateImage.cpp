#include "Orthova_for_Desktop/LaunchWindow/LaunchTemplateImage.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

namespace Orthova {

LaunchTemplateImage::LaunchTemplateImage(ImageResource image, int side, QString colorName, QWidget *parent)
    : QWidget(parent), m_image(std::move(image)), m_colorName(std::move(colorName)) {
    setFixedSize(side, side);
}

void LaunchTemplateImage::paintEvent(QPaintEvent *) {
    QPainter(this).drawPixmap(rect(),
                              Assets::templatePixmap(m_image, size(), devicePixelRatioF(), Assets::color(m_colorName)));
}

}  // namespace Orthova
