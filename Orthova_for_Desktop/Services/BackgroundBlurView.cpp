#include "Orthova_for_Desktop/Services/BackgroundBlurView.h"

#include <QPainter>

namespace Orthova {

namespace {
// How much of the window colour covers what lies behind.
constexpr qreal popoverOpacity = 0.85;
}  // namespace

BackgroundBlurView::BackgroundBlurView(Material material, BlendingMode blendingMode, QWidget *parent)
    : QWidget(parent), m_material(material), m_blendingMode(blendingMode) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void BackgroundBlurView::setEffect(Material material, BlendingMode blendingMode) {
    m_material = material;
    m_blendingMode = blendingMode;
    update();
}

QColor BackgroundBlurView::materialColor(const QPalette &palette) { return palette.color(QPalette::Window); }

void BackgroundBlurView::paintEvent(QPaintEvent *) {
    QColor tint = materialColor(palette());
    tint.setAlphaF(popoverOpacity);
    QPainter painter(this);
    painter.fillRect(rect(), tint);
}

}  // namespace Orthova

#include "moc_BackgroundBlurView.cpp"
