#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>

namespace Orthova {

CorrectionActionButton::CorrectionActionButton(const QString &label, const ImageResource &icon,
                                               std::function<void()> action, const QString &iconTint, QWidget *parent)
    : CardRowButton(parent), m_label(label), m_icon(icon), m_iconTint(iconTint) {
    setAccessibleName(label);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(padding);
    line->setSpacing(spacing);
    line->addWidget(new CardIcon(icon, iconTint, iconSide), 0, Qt::AlignVCenter);
    line->addWidget(new CardText(label, {Font::semiBold14(), QStringLiteral("color-text-subtle")}), 1,
                    Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

}  // namespace Orthova

#include "moc_CorrectionActionButton.cpp"
