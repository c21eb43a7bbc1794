#include "Orthova_for_Desktop/Underlines/UnderlinedWordWindow.h"

#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "Platform/Screens/AccessibilitySpace.h"

#include <QPainter>
#include <QWindow>

namespace Orthova {

UnderlinedWordWindow::UnderlinedWordWindow() { Platform::makeOverlayWindow(*this); }

void UnderlinedWordWindow::setUnderline(const Underline &underline) {
    if (underline == m_underline)
        return;
    m_underline = underline;
    const QRect area = Platform::qtRectFromAccessibility(underline.rect).toAlignedRect();
    if (area != geometry())
        setGeometry(area);
    applyShapes();
    update();
}

QRectF UnderlinedWordWindow::local(const QRectF &accessibility) const {
    return Platform::qtRectFromAccessibility(accessibility).translated(-QPointF(geometry().topLeft()));
}

void UnderlinedWordWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(local(m_underline.strip()), m_underline.type.color());
}

void UnderlinedWordWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    applyShapes();
}

void UnderlinedWordWindow::applyShapes() {
    Platform::TranslucentWindow::attach(*this).setPaintableAreas(local(m_underline.strip()).toAlignedRect());
    if (QWindow *window = windowHandle())
        Platform::setInputRegion(*window, rect());
}

}  // namespace Orthova

#include "moc_UnderlinedWordWindow.cpp"
