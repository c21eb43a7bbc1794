#pragma once

class QVBoxLayout;
class QWidget;

namespace Orthova {

// The layout every onboarding page shares: a padded body (spacing 20) above a flexible space;
// the page adds its footer to the column after them.
struct OnboardingPageLayout {
    QVBoxLayout *column;
    QVBoxLayout *body;
};
OnboardingPageLayout makeOnboardingPageLayout(QWidget *page);

}  // namespace Orthova
