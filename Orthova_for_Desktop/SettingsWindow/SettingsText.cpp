#include "Orthova_for_Desktop/SettingsWindow/SettingsText.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

namespace Orthova {

SettingsText::SettingsText(const QString &text, const QFont &font, QString colorName, QWidget *parent)
    : QLabel(text, parent), m_colorName(std::move(colorName)) {
    // Names from desktop entries and typed addresses are never markup.
    setTextFormat(Qt::PlainText);
    setFont(font);
}

void SettingsText::paintEvent(QPaintEvent *event) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, Assets::color(m_colorName));
    setPalette(colors);
    QLabel::paintEvent(event);
}

}  // namespace Orthova
