#pragma once

#include "Orthova_for_Desktop/Settings/SettingsPage.h"

class QVBoxLayout;
class QWidget;

namespace Orthova {

// An onboarding page paints the window's ground of the current appearance, as a settings page
// does, so that it reads alike alone and inside the onboarding view.
using OnboardingPage = SettingsPage;

// The layout every onboarding page shares: a padded body (spacing 20) above a flexible space;
// the page adds its footer to the column after them.
struct OnboardingPageLayout {
    QVBoxLayout *column;
    QVBoxLayout *body;
};
OnboardingPageLayout makeOnboardingPageLayout(QWidget *page);

}  // namespace Orthova
