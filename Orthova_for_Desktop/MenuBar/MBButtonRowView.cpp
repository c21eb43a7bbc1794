#include "Orthova_for_Desktop/MenuBar/MBButtonRowView.h"

#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace Orthova {

namespace {
constexpr int buttonRowSpacing = 8;
constexpr int buttonRowIconSide = 20;
}  // namespace

MBButtonRowView::MBButtonRowView(ImageResource icon, QString label, std::function<void()> action, QWidget *parent)
    : QWidget(parent), m_label(std::move(label)), m_action(std::move(action)) {
    setObjectName(m_label);
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(buttonRowSpacing);
    layout->addWidget(new TemplateSymbol(std::move(icon), QSize(buttonRowIconSide, buttonRowIconSide),
                                         QStringLiteral("color-text-default")));
    layout->addWidget(new AssetColorLabel(m_label, Font::regular14(), QStringLiteral("color-text-default")));
    layout->addStretch();
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MBButtonRowView::mousePressEvent(QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MBButtonRowView::mouseReleaseEvent(QMouseEvent *event) {
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (clicked && m_action)
        m_action();
}

}  // namespace Orthova
