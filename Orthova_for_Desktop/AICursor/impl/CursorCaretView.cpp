#include "Orthova_for_Desktop/AICursor/impl/CursorCaretView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

#include <cmath>

namespace Orthova {

CursorCaretView::CursorCaretView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void CursorCaretView::place(qreal x, qreal top, qreal lineHeight) {
    m_lineHeight = lineHeight;
    // One device-independent pixel wide, centred on x.
    setGeometry(int(std::floor(x - strokeWidth / 2)), int(std::floor(top)), 2, int(std::ceil(lineHeight)));
    update();
}

void CursorCaretView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, strokeWidth, height()), Assets::color(QStringLiteral("color-border-selected")));
}

}  // namespace Orthova
