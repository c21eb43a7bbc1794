#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ExpandablePanel {

namespace {

// How much of the window colour covers what lies behind.
constexpr qreal regularMaterialOpacity = 0.85;
constexpr char expandablePanelStyleProperty[] = "expandablePanelStyle";

}  // namespace

ExpandablePanelStyle::Shadow ExpandablePanelStyle::Shadow::defaultShadow() {
    return {QColor::fromRgbF(0, 0, 0, 0.18f), 6, 0, 2};
}

ExpandablePanelStyle::Shadow ExpandablePanelStyle::Shadow::none() { return {Qt::transparent, 0, 0, 0}; }

qreal ExpandablePanelStyle::Shadow::extent() const { return radius + std::max(std::abs(x), std::abs(y)); }

void ExpandablePanelStyle::Shadow::paint(QPainter &painter, const QRectF &shape, qreal cornerRadius) const {
    if (color.alpha() == 0)
        return;
    // About a ring per unit of radius, and never fewer than three, so the edge fades evenly.
    const int rings = std::max(3, int(std::ceil(radius)));
    QColor ringColor = color;
    ringColor.setAlphaF(color.alphaF() / rings);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int ring = rings; ring >= 1; --ring) {
        const qreal grow = radius * ring / rings;
        QPainterPath path;
        path.addRoundedRect(shape.translated(x, y).adjusted(-grow, -grow, grow, grow), cornerRadius + grow,
                            cornerRadius + grow);
        painter.fillPath(path, ringColor);
    }
    painter.restore();
}

ExpandablePanelStyle::ExpandablePanelStyle() : ExpandablePanelStyle(defaultStyle()) {}

ExpandablePanelStyle::ExpandablePanelStyle(Background background, Shadow shadow)
    : m_background(std::move(background)), m_shadow(std::move(shadow)) {}

ExpandablePanelStyle::ExpandablePanelStyle(const QBrush &background, Shadow shadow)
    : ExpandablePanelStyle([background](const QPalette &) { return background; }, std::move(shadow)) {}

ExpandablePanelStyle ExpandablePanelStyle::defaultStyle() {
    return ExpandablePanelStyle(Background(&ExpandablePanelStyle::regularMaterial), Shadow::defaultShadow());
}

QBrush ExpandablePanelStyle::regularMaterial(const QPalette &palette) {
    QColor tint = palette.color(QPalette::Window);
    tint.setAlphaF(regularMaterialOpacity);
    return tint;
}

void setExpandablePanelStyle(QWidget &widget, const ExpandablePanelStyle &style) {
    widget.setProperty(expandablePanelStyleProperty, QVariant::fromValue(style));
    widget.update();
}

void setExpandablePanelStyle(QWidget &widget, const QBrush &background, const ExpandablePanelStyle::Shadow &shadow) {
    setExpandablePanelStyle(widget, ExpandablePanelStyle(background, shadow));
}

ExpandablePanelStyle expandablePanelStyle(const QWidget &widget) {
    for (const QWidget *ancestor = &widget; ancestor; ancestor = ancestor->parentWidget()) {
        const QVariant style = ancestor->property(expandablePanelStyleProperty);
        if (style.isValid())
            return style.value<ExpandablePanelStyle>();
    }
    return ExpandablePanelStyle::defaultStyle();
}

}  // namespace ExpandablePanel
