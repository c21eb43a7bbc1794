#include "Orthova_for_Desktop/Paraphrasing/ModeSelectorButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace Orthova {

ModeSelectorButton::ModeSelectorButton(ParaphrasingMode mode, bool isActive, std::function<void()> action,
                                       QWidget *parent)
    : HoverButton(parent), m_mode(std::move(mode)), m_isActive(isActive) {
    setAttribute(Qt::WA_Hover);
    // Pointer only: the host keeps the keyboard.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QString title = m_mode.title();
    setAccessibleName(title);
    const QString colorName = isActive ? QStringLiteral("color-text-selected") : QStringLiteral("color-text-default");
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(padding, padding, padding, padding);
    line->setSpacing(spacing);
    line->addWidget(new CardIcon(m_mode.icon(), colorName, iconSide), 0, Qt::AlignVCenter);
    line->addWidget(new CardText(title, {Font::semiBold12(), colorName}), 0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QSize ModeSelectorButton::sizeHint() const { return layout()->sizeHint(); }

void ModeSelectorButton::paintEvent(QPaintEvent *) {
    if (!m_isActive && !isHovered())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, Assets::color(QStringLiteral("color-brand-subtle")));
}

}  // namespace Orthova

#include "moc_ModeSelectorButton.cpp"
