#include "Orthova_for_Desktop/FloatingWidget/WidgetButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/FloatingWidget/impl/WidgetRoundedShape.h"
#include "Orthova_for_Desktop/PlayerView/PlayerView.h"

#include <QMouseEvent>
#include <QPainter>

namespace Orthova {

WidgetButton::WidgetButton(WidgetRounding rounding, std::function<void()> action, QWidget *parent)
    : HoverButton(parent), m_rounding(rounding), m_action(std::move(action)), m_tap(this, [this] { click(); }) {
    setFixedSize(size, size);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Moves go on to the widget view, which widens the plate under the pointer.
    setMouseTracking(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isEnabled() && m_action)
            m_action();
    });
}

WidgetButton::WidgetButton(WidgetRounding rounding, const ImageResource &icon, std::function<void()> action,
                           QWidget *parent)
    : WidgetButton(rounding, std::move(action), parent) {
    m_icon = icon;
}

WidgetButton::WidgetButton(WidgetRounding rounding, PlayerView *video, std::function<void()> action, QWidget *parent)
    : WidgetButton(rounding, std::move(action), parent) {
    m_video = video;
    m_video->setParent(this);
    m_video->setGeometry((size - iconSize) / 2, (size - iconSize) / 2, iconSize, iconSize);
    // The square takes the clicks, not the video.
    m_video->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WidgetButton::setRounding(WidgetRounding rounding) {
    m_rounding = rounding;
    update();
}

void WidgetButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, size, size);
    painter.fillPath(widgetRoundedShape(m_rounding, square),
                     Assets::color(isHovered() ? Colors::bgndNeutralDefault() : Colors::bgndDefault()));
    if (!m_icon)
        return;
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF iconRect((size - iconSize) / 2.0, (size - iconSize) / 2.0, iconSize, iconSize);
    painter.drawPixmap(iconRect,
                       Assets::templatePixmap(*m_icon, QSize(iconSize, iconSize), devicePixelRatioF(),
                                              Assets::color(Colors::textDefault())),
                       QRectF());
}

void WidgetButton::mousePressEvent(QMouseEvent *event) {
    m_tap.press(*event);
    event->accept();
}

void WidgetButton::mouseReleaseEvent(QMouseEvent *event) {
    m_tap.release(*event);
    event->accept();
}

void WidgetButton::mouseDoubleClickEvent(QMouseEvent *event) {
    // A quick second tap is a tap of its own.
    m_tap.press(*event);
    event->accept();
}

}  // namespace Orthova

#include "moc_WidgetButton.cpp"
