#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"
#include "Orthova_for_Desktop/UIKit/CardShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

MenuBarCardBackground::MenuBarCardBackground(QWidget *content, std::optional<QString> backgroundColorName,
                                             qreal cornerRadius, int padding, QWidget *parent)
    : QWidget(parent), m_backgroundColorName(std::move(backgroundColorName)), m_cornerRadius(cornerRadius) {
    if (!m_backgroundColorName)
        m_material = std::make_unique<BackgroundBlurView>(BackgroundBlurView::Material::popover,
                                                          BackgroundBlurView::BlendingMode::withinWindow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    layout->addWidget(content);
    // The shadows and the outline lie over the composited card, the shadows outside it.
    setGraphicsEffect(new CardShadowEffect(cornerRadius, this));
}

MenuBarCardBackground::~MenuBarCardBackground() = default;

void MenuBarCardBackground::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    if (m_backgroundColorName) {
        painter.fillPath(shape, Assets::color(*m_backgroundColorName));
        return;
    }
    // The material tints with the window colour of the catalogue's appearance.
    m_material->paintInto(painter, shape, size(), Assets::color(Colors::bgndDefault()));
}

MenuBarCardBackground *menuBarCardBackground(QWidget *content, std::optional<QString> backgroundColorName) {
    return new MenuBarCardBackground(content, std::move(backgroundColorName),
                                     MenuBarCardBackground::defaultCornerRadius, MenuBarCardBackground::defaultPadding);
}

}  // namespace Orthova
