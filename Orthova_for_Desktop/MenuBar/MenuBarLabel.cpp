#include "Orthova_for_Desktop/MenuBar/MenuBarLabel.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

namespace Orthova {

MenuBarLabel::MenuBarLabel(const QString &text, const QFont &font, QString colorName, QWidget *parent)
    : QLabel(text, parent), m_colorName(std::move(colorName)) {
    // Application names come from desktop files: never markup.
    setTextFormat(Qt::PlainText);
    setFont(font);
}

void MenuBarLabel::paintEvent(QPaintEvent *event) {
    if (const QColor color = Assets::color(m_colorName); palette().color(QPalette::WindowText) != color) {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, color);
        setPalette(colors);
    }
    QLabel::paintEvent(event);
}

}  // namespace Orthova
