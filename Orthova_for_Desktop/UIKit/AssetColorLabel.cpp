#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

namespace Orthova {

AssetColorLabel::AssetColorLabel(const QString &text, const QFont &font, QString colorName, QWidget *parent)
    : QLabel(text, parent), m_colorName(std::move(colorName)) {
    // Names from desktop entries and typed addresses are never markup.
    setTextFormat(Qt::PlainText);
    setFont(font);
    // The colour goes into the window-text role: inside a button the label would otherwise take
    // the button's text role and keep the palette's colour.
    setForegroundRole(QPalette::WindowText);
}

void AssetColorLabel::paintEvent(QPaintEvent *event) {
    if (const QColor color = Assets::color(m_colorName); palette().color(QPalette::WindowText) != color) {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, color);
        setPalette(colors);
    }
    QLabel::paintEvent(event);
}

}  // namespace Orthova
