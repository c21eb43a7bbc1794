#pragma once

#include "Orthova_for_Desktop/Services/Alerts.h"

namespace Orthova {

// The shell's login prompt and login-error alert, one at a time (isShowingModalAlert), run by
// the shared AlertRunner. Main thread.
class DesktopAlerts final : public Alerts {
public:
    void showLoginRequired(LoginRequiredReason reason) override;
    void showLoginError() override;
};

}  // namespace Orthova
