#include "Orthova_for_Desktop/Onboarding/Step2AppSelectionView.h"

#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"
#include "Orthova_for_Desktop/Onboarding/impl/OnboardingHeader.h"
#include "Orthova_for_Desktop/Onboarding/impl/OnboardingLinkLabel.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Settings/EnableAppsList.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Orthova {

Step2AppSelectionView::Step2AppSelectionView(std::function<void()> nextAction, std::function<void()> skipAction,
                                             QWidget *parent)
    : OnboardingPage(parent), m_enabledApps(std::make_shared<EnabledApps>()) {
    const auto [column, body] = makeOnboardingPageLayout(this);
    body->addWidget(new OnboardingHeader(
        LocalizedText::AlternativeWelcomeViewAppSelectHeadline(),
        replacingPlaceholder(LocalizedText::AlternativeWelcomeViewAppSelectDescription(), productName), this));
    m_list = new EnableAppsList(m_enabledApps, false, this);
    m_list->setMinimumHeight(400);
    body->addWidget(m_list);

    // The event goes with every click.
    QLabel *moreApps =
        onboardingLinkLabel(LocalizedText::AlternativeWelcomeViewAppSelectMoreAppsDescription(),
                            LocalizedText::AlternativeWelcomeViewAppSelectMoreAppsCTA(), URL::desktopAppSurvey(), [] {
                                Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_app_survey,
                                                                       TrackerContext::onboarding_step_app_select,
                                                                       false, Tracker::EventType::user);
                            });
    m_moreApps = moreApps;
    m_footer = new OnboardingFooter(LocalizedText::AlternativeWelcomeViewAppSelectPrimaryCTA(),
                                    {std::move(nextAction), std::move(skipAction)}, moreApps, this);
    column->addWidget(m_footer);
    m_enabledApps->allEnabled.subscribe(
        this, [this](const QList<AppInfo> &enabled) { m_footer->setDisabled(enabled.isEmpty()); });
}

Step2AppSelectionView::~Step2AppSelectionView() = default;

}  // namespace Orthova
