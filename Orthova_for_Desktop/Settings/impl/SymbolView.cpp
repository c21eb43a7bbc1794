#include "Orthova_for_Desktop/Settings/impl/SymbolView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

namespace Orthova {

SymbolView::SymbolView(ImageResource symbol, int side, QWidget *parent) : QWidget(parent), m_symbol(std::move(symbol)) {
    setFixedSize(side, side);
}

void SymbolView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawPixmap(0, 0,
                       Assets::templatePixmap(m_symbol, size(), devicePixelRatioF(),
                                              Assets::color(QStringLiteral("color-text-default"))));
}

}  // namespace Orthova
