#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"

#include "Platform/OverlayWindows/TranslucentWindow.h"

#include <QPainter>
#include <QPainterPath>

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

void BackgroundBlurView::paintInto(QPainter &painter, const QPainterPath &shape, QSize size,
                                   const QColor &windowColor) {
    painter.save();
    painter.setClipPath(shape);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, windowColor);
    setPalette(colors);
    resize(size);
    render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    painter.restore();
}

QColor BackgroundBlurView::materialColor(const QPalette &palette) { return palette.color(QPalette::Window); }

void BackgroundBlurView::paintEvent(QPaintEvent *) {
    QColor tint = materialColor(palette());
    // A shaped window cannot blend: a translucent tint would show the black behind it.
    const Platform::TranslucentWindow *translucent = Platform::TranslucentWindow::of(*window());
    tint.setAlphaF(translucent && translucent->isShaped() ? 1.0 : popoverOpacity);
    QPainter painter(this);
    painter.fillRect(rect(), tint);
}

}  // namespace Orthova

#include "moc_BackgroundBlurView.cpp"
