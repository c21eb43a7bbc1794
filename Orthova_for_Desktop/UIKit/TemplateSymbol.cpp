#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

namespace Orthova {

TemplateSymbol::TemplateSymbol(ImageResource image, QSize size, QString colorName, QWidget *parent)
    : QWidget(parent), m_image(std::move(image)), m_colorName(std::move(colorName)) {
    setFixedSize(size);
}

void TemplateSymbol::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Assets::templatePixmap(m_image, size(), devicePixelRatioF(), Assets::color(m_colorName)));
}

}  // namespace Orthova
