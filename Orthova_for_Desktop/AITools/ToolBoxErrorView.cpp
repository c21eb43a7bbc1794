#include "Orthova_for_Desktop/AITools/ToolBoxErrorView.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QVBoxLayout>

namespace Orthova {

ToolBoxErrorView::ToolBoxErrorView(QString title, QString description, QWidget *parent)
    : QWidget(parent), m_title(std::move(title)), m_description(std::move(description)) {
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding);
    stack->setSpacing(spacing);
    stack->addStretch(1);
    stack->addWidget(new CardText(m_title, {.font = Font::semiBold14(),
                                            .colorName = QStringLiteral("color-text-default"),
                                            .wraps = true,
                                            .centred = true}));
    stack->addWidget(new CardText(
        m_description,
        {.font = Font::regular12(), .colorName = QStringLiteral("color-text-subtle"), .wraps = true, .centred = true}));
    stack->addStretch(1);
}

}  // namespace Orthova

#include "moc_ToolBoxErrorView.cpp"
