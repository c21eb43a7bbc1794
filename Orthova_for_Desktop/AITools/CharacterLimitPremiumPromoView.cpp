#include "Orthova_for_Desktop/AITools/CharacterLimitPremiumPromoView.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace Orthova {

CharacterLimitPremiumPromoView::CharacterLimitPremiumPromoView(QString title, QString description,
                                                               std::optional<QString> appBundleID, QWidget *parent)
    : QWidget(parent), m_appBundleID(std::move(appBundleID)) {
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding);
    stack->setSpacing(spacing);
    stack->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(lineSpacing);
    texts->addWidget(new CardText(std::move(title), {.font = Font::semiBold14(),
                                                     .colorName = QStringLiteral("color-text-default"),
                                                     .wraps = true,
                                                     .centred = true}));
    texts->addWidget(new CardText(
        std::move(description),
        {.font = Font::regular12(), .colorName = QStringLiteral("color-text-subtle"), .wraps = true, .centred = true}));
    stack->addLayout(texts);
    m_button = new KitButton(PrimaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand},
                             LocalizedText::TNUpgradeTeaserButtonLabel());
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::clicked_go_premium_button, TrackerContext::three_beam,
                                               false, Tracker::EventType::system, m_appBundleID);
        Platform::Workspace::shared()->openUrl(URL::premiumPage());
    });
    stack->addWidget(m_button, 0, Qt::AlignHCenter);
    stack->addStretch(1);
}

void CharacterLimitPremiumPromoView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::shown_premium_teaser, TrackerContext::three_beam, false,
                                               Tracker::EventType::system);
}

}  // namespace Orthova

#include "moc_CharacterLimitPremiumPromoView.cpp"
