#include "Orthova_for_Desktop/UIKit/KitButton.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace Orthova {

KitButton::KitButton(ButtonStyle style, const QString &text, QWidget *parent) : HoverButton(parent), m_style(style) {
    setText(text);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyModifier();
}

void KitButton::setButtonStyle(ButtonStyle style) {
    m_style = style;
    applyModifier();
    updateGeometry();
    update();
}

void KitButton::setLabelWidget(QWidget *label) {
    delete m_label;
    delete layout();
    m_label = label;
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->addWidget(label, 0, Qt::AlignCenter);
    applyModifier();
    updateGeometry();
}

void KitButton::applyModifier() {
    const ButtonModifier look = modifier();
    setFont(look.font());
    if (layout())
        layout()->setContentsMargins(look.padding());
    // The label widget paints itself, so it gets the dimming through an effect.
    if (m_label) {
        auto *dimming = qobject_cast<QGraphicsOpacityEffect *>(m_label->graphicsEffect());
        if (look.isDisabled && !dimming) {
            dimming = new QGraphicsOpacityEffect(m_label);
            m_label->setGraphicsEffect(dimming);
        }
        if (dimming)
            dimming->setOpacity(look.opacity());
    }
}

QSize KitButton::sizeHint() const {
    if (layout())
        return layout()->sizeHint();  // the label widget within the padding
    const ButtonModifier look = modifier();
    const QFontMetrics metrics(look.font());
    return QSize(metrics.horizontalAdvance(text()), metrics.height()).grownBy(look.padding());
}

void KitButton::paintEvent(QPaintEvent *) {
    const ButtonModifier look = modifier();
    const QColor textColor = look.textColor(isHovered()).resolved();
    const qreal radius = look.cornerRadius();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity());

    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    if (const std::optional<ThemeColor> fill = look.fill(isHovered()))
        painter.fillPath(shape, fill->resolved());
    if (!m_label) {
        painter.setPen(textColor);
        painter.setFont(look.font());
        painter.drawText(rect().marginsRemoved(look.padding()), Qt::AlignCenter, text());
    }
    if (look.borderWidth() > 0) {
        // Half a pixel in, so that the whole line falls on the widget's own pixels.
        const qreal inset = look.borderWidth() / 2;
        painter.setPen(QPen(textColor, look.borderWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
}

}  // namespace Orthova

#include "moc_KitButton.cpp"
