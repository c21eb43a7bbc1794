#pragma once

#include <QWidget>

#include <memory>

namespace Orthova {

class KitButton;
class OnboardingController;

// The popover's request for the accessibility permission while it is missing: its button
// leads into onboarding at the accessibility step. Main thread.
class MBGrantAXPermissionsRowView : public QWidget {
public:
    explicit MBGrantAXPermissionsRowView(std::shared_ptr<OnboardingController> onboardingController,
                                         QWidget *parent = nullptr);

    KitButton *grantButton() const { return m_grant; }

private:
    std::shared_ptr<OnboardingController> m_onboardingController;
    KitButton *m_grant;
};

}  // namespace Orthova
