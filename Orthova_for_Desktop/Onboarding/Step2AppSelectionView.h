#pragma once

#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"

#include <functional>
#include <memory>

namespace Orthova {

class EnableAppsList;
class EnabledApps;
class OnboardingFooter;

// The second page: the applications in which checking runs. Continuing needs one at least.
class Step2AppSelectionView final : public OnboardingPage {
public:
    Step2AppSelectionView(std::function<void()> nextAction, std::function<void()> skipAction,
                          QWidget *parent = nullptr);
    ~Step2AppSelectionView() override;

    OnboardingFooter *footer() const { return m_footer; }
    EnableAppsList *appsList() const { return m_list; }
    // The survey link beside the buttons; records "opened_app_survey" on every click.
    QWidget *moreAppsLink() const { return m_moreApps; }

private:
    std::shared_ptr<EnabledApps> m_enabledApps;
    EnableAppsList *m_list;
    QWidget *m_moreApps;
    OnboardingFooter *m_footer;
};

}  // namespace Orthova
