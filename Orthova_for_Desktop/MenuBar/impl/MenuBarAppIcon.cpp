#include "Orthova_for_Desktop/MenuBar/impl/MenuBarAppIcon.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace Orthova {

namespace {
constexpr qreal appIconShadowOpacity = 0.2;
}  // namespace

MenuBarAppIcon::MenuBarAppIcon(const AppInfo &app, int side, QWidget *parent)
    : QWidget(parent), m_icon(app.icon().value_or(QIcon())), m_side(side) {
    setFixedSize(side, side);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, int(255 * appIconShadowOpacity)));
    // 40 points: radius 4, offset (2, 2); 20 points: radius 2, offset (1, 1).
    shadow->setBlurRadius(side / 10.0 * 2);
    shadow->setOffset(side / 20.0, side / 20.0);
    setGraphicsEffect(shadow);
}

void MenuBarAppIcon::paintEvent(QPaintEvent *) {
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_side / 5.0, m_side / 5.0);
    painter.setClipPath(clip);
    m_icon.paint(&painter, rect());
}

}  // namespace Orthova
