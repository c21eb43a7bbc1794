#pragma once

#include "Orthova_for_Desktop/Seams/Alerts.h"

namespace Orthova {

// The shell's login prompt, login-error alert and the alert for a program that cannot be
// started, one at a time (isShowingModalAlert), run by
// the shared AlertRunner. Main thread.
class DesktopAlerts final : public Alerts {
public:
    void showLoginRequired(LoginRequiredReason reason) override;
    void showLoginError() override;
    void showCannotStartApplication(const QString &name) override;
    void showDictionaryWordNotSaved(const QString &word) override;
};

}  // namespace Orthova
