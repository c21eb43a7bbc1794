#include "Orthova_for_Desktop/AITools/ActionFooter.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"

#include <QHBoxLayout>

namespace Orthova {

namespace {
KitButton *actionFooterButton(ButtonStyle style, const QString &title, const ActionFooter::Action &action) {
    auto *button = new KitButton(std::move(style), title);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QAbstractButton::clicked, button, [action] {
        if (action)
            action();
    });
    return button;
}

// The arrow and "Back", in the text theme's colour.
QWidget *actionFooterBackLabel() {
    auto *label = new QWidget;
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(ActionFooter::backSpacing);
    const QString colour = QStringLiteral("color-text-default");
    line->addWidget(new CardIcon(Images::iconArrowLeft(), colour, ActionFooter::backIconSide), 0, Qt::AlignVCenter);
    line->addWidget(
        new CardText(LocalizedText::CoreToolsBack(),
                     {.font = modifierOf(PlainButton{.size = ButtonSize::small}).font(), .colorName = colour}),
        0, Qt::AlignVCenter);
    return label;
}
}  // namespace

ActionFooter::ActionFooter(Action actionBack, Action actionCopy, Action actionApply, QWidget *parent)
    : QWidget(parent),
      m_actionBack(std::move(actionBack)),
      m_actionCopy(std::move(actionCopy)),
      m_actionApply(std::move(actionApply)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    if (m_actionBack) {
        m_back =
            actionFooterButton(PlainButton{.size = ButtonSize::small, .theme = ButtonTheme::text}, {}, m_actionBack);
        m_back->setLabelWidget(actionFooterBackLabel());
        row->addWidget(m_back, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    m_copy = actionFooterButton(
        SecondaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand, .isDisabled = !m_actionCopy},
        LocalizedText::CoreToolsCopy(), m_actionCopy);
    row->addWidget(m_copy, 0, Qt::AlignVCenter);
    m_apply = actionFooterButton(
        PrimaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand, .isDisabled = !m_actionApply},
        LocalizedText::CoreToolsApply(), m_actionApply);
    row->addWidget(m_apply, 0, Qt::AlignVCenter);
}

}  // namespace Orthova

#include "moc_ActionFooter.cpp"
