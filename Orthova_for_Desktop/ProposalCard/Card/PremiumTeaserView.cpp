#include "Orthova_for_Desktop/ProposalCard/Card/PremiumTeaserView.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

#include <QVBoxLayout>

namespace Orthova {

PremiumTeaserView::Texts PremiumTeaserView::texts(const std::optional<ParaphrasingMode> &mode) {
    using T = LocalizedText;
    const QString id = mode ? mode->id : QString();
    if (id == QLatin1String("formality"))
        return {T::TNUpgradeTeaserFormalHeadline(), T::TNUpgradeTeaserFormalDescription()};
    if (id == QLatin1String("shortened"))
        return {T::TNUpgradeTeaserShortHeadline(), T::TNUpgradeTeaserShortDescription()};
    if (id == QLatin1String("simplicity"))
        return {T::TNUpgradeTeaserSimpleHeadline(), T::TNUpgradeTeaserSimpleDescription()};
    if (id == QLatin1String("creative"))
        return {T::TNUpgradeTeaserCreativeHeadline(), T::TNUpgradeTeaserCreativeDescription()};
    if (id == QLatin1String("expanded"))
        return {T::TNUpgradeTeaserExpandedHeadline(), T::TNUpgradeTeaserExpandedDescription()};
    if (id == QLatin1String("academic"))
        return {T::TNUpgradeTeaserAcademicHeadline(), T::TNUpgradeTeaserAcademicDescription()};
    if (id == QLatin1String("natural"))
        return {T::TNUpgradeTeaserNaturalHeadline(), T::TNUpgradeTeaserNaturalDescription()};
    if (id == QLatin1String("paraphrase"))
        return {T::TNUpgradeTeaserFluentHeadline(), T::TNUpgradeTeaserFluentDescription()};
    return {T::TNUpgradeTeaserDefaultHeadline(), T::TNUpgradeTeaserDefaultDescription()};
}

PremiumTeaserView::PremiumTeaserView(std::optional<ParaphrasingMode> activeMode,
                                     std::shared_ptr<AccountController> accountController, QWidget *parent)
    : QWidget(parent),
      m_accountController(std::move(accountController)),
      m_button(new KitButton(PrimaryButton{ButtonSize::small, ButtonTheme::brand})) {
    setObjectName(QStringLiteral("PremiumTeaserView"));
    m_button->setFocusPolicy(Qt::NoFocus);
    const Texts shown = texts(activeMode);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding);
    stack->setSpacing(spacing);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(lineSpacing);
    lines->addWidget(new CardText(shown.headline, {Font::semiBold14(), QStringLiteral("color-text-default")}), 0,
                     Qt::AlignHCenter);
    lines->addWidget(new CardText(
        shown.description,
        {.font = Font::regular12(), .colorName = QStringLiteral("color-text-subtle"), .wraps = true, .centred = true}));
    stack->addLayout(lines);
    stack->addWidget(m_button, 0, Qt::AlignHCenter);

    m_accountController->isLoggedIn.subscribe(this, [this](bool loggedIn) {
        m_button->setText(loggedIn ? LocalizedText::TNUpgradeTeaserButtonLabel() : LocalizedText::GeneralLogin());
    });
    connect(m_button, &QAbstractButton::clicked, this, &PremiumTeaserView::buttonClicked);
}

void PremiumTeaserView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::shown_premium_teaser, TrackerContext::three_beam, false,
                                               Tracker::EventType::system, std::nullopt, {}, {});
}

void PremiumTeaserView::buttonClicked() {
    if (!m_accountController->isLoggedIn.value()) {
        openLoginPage(TrackerContext::three_beam);
        return;
    }
    const auto focus = AXMonitor::shared()->focus.value();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::clicked_go_premium_button, TrackerContext::three_beam, false,
                                           Tracker::EventType::system,
                                           focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {}, {});
    Platform::Workspace::shared()->openUrl(URL::premiumPage());
}

}  // namespace Orthova

#include "moc_PremiumTeaserView.cpp"
