#include "Orthova_for_Desktop/LaunchWindow/LaunchAccountViewShortcut.h"

#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace Orthova {

namespace {

constexpr int shortcutIconSize = 20;
constexpr int shortcutHoverMilliseconds = 200;

}  // namespace

LaunchAccountViewShortcut::LaunchAccountViewShortcut(const ImageResource &icon, const QString &text,
                                                     std::function<void()> action, QWidget *parent)
    : KitButton(PlainButton{}, {}, parent), m_hoverAnimation(new QVariantAnimation(this)) {
    auto *label = new QWidget;
    auto *row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        new TemplateSymbol(icon, QSize(shortcutIconSize, shortcutIconSize), QStringLiteral("color-text-default")));
    auto *title = new AssetColorLabel(text, Font::regular14(), QStringLiteral("color-text-default"));
    // Inside a button a label draws in the button's text role; the asset colour is set on its own.
    title->setForegroundRole(QPalette::WindowText);
    row->addWidget(title, 1);
    setLabelWidget(label);
    // The row spans the column, its label leading.
    layout()->setAlignment(label, Qt::Alignment());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });

    m_hoverAnimation->setDuration(shortcutHoverMilliseconds);
    m_hoverAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_hoverAmount = value.toReal();
        update();
    });
}

void LaunchAccountViewShortcut::animateHover(qreal target) {
    m_hoverAnimation->stop();
    m_hoverAnimation->setStartValue(m_hoverAmount);
    m_hoverAnimation->setEndValue(target);
    m_hoverAnimation->start();
}

void LaunchAccountViewShortcut::enterEvent(QEnterEvent *event) {
    KitButton::enterEvent(event);
    animateHover(1);
}

void LaunchAccountViewShortcut::leaveEvent(QEvent *event) {
    KitButton::leaveEvent(event);
    animateHover(0);
}

void LaunchAccountViewShortcut::paintEvent(QPaintEvent *event) {
    if (m_hoverAmount > 0) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(shape, QColor(128, 128, 128, qRound(0.1 * m_hoverAmount * 255)));
    }
    KitButton::paintEvent(event);
}

}  // namespace Orthova

#include "moc_LaunchAccountViewShortcut.cpp"
