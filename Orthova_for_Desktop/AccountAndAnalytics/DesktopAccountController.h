#pragma once

#include "Orthova_for_Desktop/Seams/AccountController.h"

#include <QObject>

namespace Orthova {

// The signed-in state for the views: checks the plan from start(), every hour and on request,
// signs in from login deep links and signs out, telling the session bus of both. Its neighbours,
// read through their slots: UserAccountStore (the credentials), PaidPlanQuery (the plan),
// Tracker (usage dates and events), EditorController, the session bus and AppGroupDefaults. Made on the main thread and
// used there.
class DesktopAccountController final : public QObject, public AccountController {
public:
    static constexpr std::chrono::seconds updateTimerInterval{3600};

    // Does nothing until start().
    DesktopAccountController();
    ~DesktopAccountController() override;

    // Stamps the usage dates, queues the first check (it waits for the event loop), checks every
    // hour from now on and signs out on "shouldLogout". Called once, after every neighbour is
    // installed.
    void start();

    QCoro::Task<AccountCheckResult> checkAccountStatus() override;
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl url) override;
    void logout() override;
    void setSessionCredentials(const QString &username, const QString &token, qint64 userId) override;
    void refreshPublishedState() override;

private:
    void scheduleHourlyCheck();
};

}  // namespace Orthova
