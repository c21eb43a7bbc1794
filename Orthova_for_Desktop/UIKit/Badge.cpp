#include "Orthova_for_Desktop/UIKit/Badge.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QPainter>
#include <QPainterPath>

namespace Orthova {

Badge::Badge(BadgeSize size, BadgeType type, bool inverse, QWidget *parent)
    : QWidget(parent), m_size(size), m_type(std::move(type)), m_inverse(inverse) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

const QFont &Badge::font(BadgeSize size) {
    switch (size) {
    case BadgeSize::mini:
        return Font::semiBold11();
    case BadgeSize::small:
        return Font::semiBold14();
    case BadgeSize::regular:
        return Font::semiBold16();
    }
    Q_UNREACHABLE();
}

QMargins Badge::padding(BadgeSize size) {
    return size == BadgeSize::regular ? QMargins(6, 2, 6, 2) : QMargins(4, 0, 4, 0);
}

QString Badge::backgroundColorName(bool inverse) {
    return inverse ? Colors::bgndDefault().name : Colors::brandSubtle().name;
}

QString Badge::textColorName(bool inverse) {
    return inverse ? Colors::textDefault().name : Colors::textSelected().name;
}

QSize Badge::sizeHint() const {
    const QFontMetrics metrics(font(m_size));
    return QSize(metrics.horizontalAdvance(text()), metrics.height()).grownBy(padding(m_size));
}

void Badge::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, Assets::color(backgroundColorName(m_inverse)));
    painter.setPen(Assets::color(textColorName(m_inverse)));
    painter.setFont(font(m_size));
    painter.drawText(rect().marginsRemoved(padding(m_size)), Qt::AlignCenter, text());
}

}  // namespace Orthova

#include "moc_Badge.cpp"
