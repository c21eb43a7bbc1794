#pragma once

#include "Orthova_for_Desktop/Services/AccountController.h"

#include <QObject>

namespace Orthova {

// The signed-in state for the views: checks the plan at creation, every hour and on request,
// signs in from login deep links and signs out, telling the session bus of both. Made on the
// main thread and used there; its first check waits for the event loop.
class DesktopAccountController final : public QObject, public AccountController {
public:
    static constexpr std::chrono::seconds updateTimerInterval{3600};

    DesktopAccountController();
    ~DesktopAccountController() override;

    QCoro::Task<AccountCheckResult> checkAccountStatus() override;
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl url) override;
    void logout() override;
    void setSessionCredentials(const QString &username, const QString &token, qint64 userId) override;
    void refreshPublishedState() override;

private:
    void scheduleHourlyCheck();
};

}  // namespace Orthova
