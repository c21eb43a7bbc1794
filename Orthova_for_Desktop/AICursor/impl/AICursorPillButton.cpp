#include "Orthova_for_Desktop/AICursor/impl/AICursorPillButton.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace Orthova {

QColor AICursorPillButtonStyle::overlayColor(bool isPressed, bool isHovered) const {
    if (isPressed)
        return pressedColor;
    if (isHovered)
        return hoverColor;
    return Qt::transparent;
}

PillColorTransition::PillColorTransition(QObject *parent) : QVariantAnimation(parent) {
    setEasingCurve(QEasingCurve::OutQuad);
    setStartValue(QColor(Qt::transparent));
    setEndValue(QColor(Qt::transparent));
}

QColor PillColorTransition::current() const {
    return state() == Running ? currentValue().value<QColor>() : endValue().value<QColor>();
}

void PillColorTransition::moveTo(const QColor &target, int milliseconds) {
    if (target == endValue().value<QColor>())
        return;
    const QColor from = current();
    stop();
    setStartValue(from);
    setEndValue(target);
    setDuration(milliseconds);
    start();
}

AICursorPillButton::AICursorPillButton(AICursorPillButtonStyle style, qreal cornerRadius, QWidget *parent)
    : HoverButton(parent),
      m_style(std::move(style)),
      m_cornerRadius(cornerRadius),
      m_row(new QHBoxLayout(this)),
      m_overlay(new PillColorTransition(this)),
      m_background(new PillColorTransition(this)) {
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    for (PillColorTransition *transition : {m_overlay, m_background})
        connect(transition, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::pressed, this,
            [this] { m_overlay->moveTo(overlayTarget(), AICursorPillButtonStyle::pressMilliseconds); });
    connect(this, &QAbstractButton::released, this,
            [this] { m_overlay->moveTo(overlayTarget(), AICursorPillButtonStyle::pressMilliseconds); });
}

void AICursorPillButton::setBackground(const QColor &color) {
    m_background->moveTo(color, AICursorPillButtonStyle::hoverMilliseconds);
}

void AICursorPillButton::hoverChanged(bool hovered) {
    m_overlay->moveTo(overlayTarget(), AICursorPillButtonStyle::hoverMilliseconds);
    if (m_style.onHover)
        m_style.onHover(hovered);
}

QSize AICursorPillButton::sizeHint() const { return m_row->sizeHint(); }

void AICursorPillButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(shape, m_background->current());
    painter.fillPath(shape, m_overlay->current());
}

}  // namespace Orthova

#include "moc_AICursorPillButton.cpp"
