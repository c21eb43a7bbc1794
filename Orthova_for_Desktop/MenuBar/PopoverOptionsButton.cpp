#include "Orthova_for_Desktop/MenuBar/PopoverOptionsButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace Orthova {

namespace {
constexpr int optionsIconSide = 20;
constexpr int optionsIconTrailingPadding = 16;
constexpr qreal optionsHoverRadius = 8;
constexpr qreal optionsHoverOpacity = 0.1;
}  // namespace

PopoverOptionsButton::PopoverOptionsButton(std::function<QMenu *(QWidget *parent)> makeMenu, QWidget *parent)
    : QWidget(parent), m_makeMenu(std::move(makeMenu)) {
    setFixedSize(frameSize);
    setMouseTracking(true);
}

QRect PopoverOptionsButton::menuArea() {
    return QRect(
        QPoint((frameSize.width() - menuAreaSize.width()) / 2, (frameSize.height() - menuAreaSize.height()) / 2),
        menuAreaSize);
}

void PopoverOptionsButton::openMenu() {
    if (m_openedMenu)
        return;
    QMenu *menu = m_makeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_openedMenu = menu;
    menu->popup(mapToGlobal(menuArea().bottomLeft()));
}

void PopoverOptionsButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        QColor fill = Assets::color(Colors::textDefault());
        fill.setAlphaF(optionsHoverOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), optionsHoverRadius, optionsHoverRadius);
    }
    // Centred with its trailing padding, as the icon under the menu sits.
    const int left = (width() - optionsIconSide - optionsIconTrailingPadding) / 2;
    const int top = (height() - optionsIconSide) / 2;
    painter.drawPixmap(left, top,
                       Assets::templatePixmap(Images::iconSettings(), QSize(optionsIconSide, optionsIconSide),
                                              devicePixelRatioF(), Assets::color(Colors::textDefault())));
}

void PopoverOptionsButton::mouseMoveEvent(QMouseEvent *event) {
    setHovered(menuArea().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void PopoverOptionsButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && menuArea().contains(event->position().toPoint())) {
        openMenu();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PopoverOptionsButton::leaveEvent(QEvent *event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

void PopoverOptionsButton::setHovered(bool hovered) {
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
}

}  // namespace Orthova
