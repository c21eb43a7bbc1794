#include "Orthova_for_Desktop/MenuBar/impl/MenuBarLoadingView.h"

#include "Orthova_for_Desktop/Utilities/RotationEffect.h"
#include "Orthova_for_Desktop/Utilities/WidgetAnimator.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"

#include <QPainter>

namespace Orthova {

MenuBarLoadingView::MenuBarLoadingView(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void MenuBarLoadingView::setImage(const QImage &image) {
    m_image = image;
    update();
}

qreal MenuBarLoadingView::angle() { return RotationEffect::of(this).angle(); }

void MenuBarLoadingView::startSpinning() { startRotationAnimation(this); }

void MenuBarLoadingView::stopSpinning() {
    WidgetAnimator &animator = WidgetAnimator::of(this);
    animator.remove(QStringLiteral("fadeIn"));
    // Once the first turn and the fade-in have both ended, the endless turn takes over under the
    // same key: remove until none is left.
    while (animator.animation(QStringLiteral("rotation")))
        animator.remove(QStringLiteral("rotation"));
    RotationEffect::of(this).setAngle(0);
}

void MenuBarLoadingView::paintEvent(QPaintEvent *) {
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    painter.drawImage(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), m_image);
}

}  // namespace Orthova

#include "moc_MenuBarLoadingView.cpp"
