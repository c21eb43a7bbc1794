#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopAccountController.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/impl/LoginDeepLink.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/PaidPlanQuery.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/Json.h"
#include "Platform/Notifications/DistributedNotificationCenter.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QPointer>

namespace Orthova {

using namespace Platform;

namespace {
const QString desktopObject = QStringLiteral("desktop");

const Logger &desktopAccountControllerLog() { return appLogger(u"AccountController"); }

void trackUserEvent(TrackerEvent event, Tracker::EventType type = Tracker::EventType::user,
                    QVariantMap properties = {}) {
    Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::user, false, type, std::nullopt, {},
                                           std::move(properties));
}

// Whether the query's error says the back end rejected the credentials.
bool isInvalidCredentials(const std::exception &error) {
    const PlatformError bridged = bridgedPlatformError(error);
    const auto reason = bridged.userInfo().find(QStringLiteral("reason"));
    if (reason == bridged.userInfo().end())
        return false;
    const auto *json = std::get_if<nlohmann::json>(&reason->second);
    return json && json->is_string() && json->get<std::string>() == "InvalidCredentials";
}

// Whether the server says the credentials are wrong; any other failure says nothing of them.
QCoro::Task<bool> refusesCredentials(QString username, QString token) {
    bool refused = false;
    try {
        co_await PaidPlanQuery::shared()->checkForPaidSubscription(username, token);
    } catch (const std::exception &error) {
        refused = isInvalidCredentials(error);
    } catch (...) {}
    co_return refused;
}

void startCheck(QPointer<DesktopAccountController> controller) {
    startOnMainActor([controller]() -> QCoro::Task<void> {
        if (controller)
            co_await controller->checkAccountStatus();
    });
}
}  // namespace

DesktopAccountController::DesktopAccountController() = default;

void DesktopAccountController::start() {
    startCheck(this);
    Tracker::shared()->updateUsageDates();
    scheduleHourlyCheck();
    // Sign-outs come to the main thread, where the state lives, whichever thread posts them.
    NotificationCenter::defaultCenter().observe(QStringLiteral("shouldLogout"), this,
                                                [this](const QVariantMap &) { logout(); });
}

DesktopAccountController::~DesktopAccountController() = default;

void DesktopAccountController::scheduleHourlyCheck() {
    TaskClock::shared()->schedule(updateTimerInterval, this, [this] {
        startCheck(this);
        Tracker::shared()->updateUsageDates();
        scheduleHourlyCheck();
    });
}

QCoro::Task<AccountCheckResult> DesktopAccountController::checkAccountStatus() {
    QPointer<DesktopAccountController> self(this);
    const std::shared_ptr<UserAccountStore> store = UserAccountStore::shared();
    // A keyring that cannot be read says nothing about the credentials: nobody is signed out.
    if (!co_await store->loadToken()) {
        desktopAccountControllerLog().error("🔑 %s > keyring unavailable", "checkAccountStatus()");
        if (self)
            refreshPublishedState();
        co_return AccountCheckResult::failed;
    }
    const std::optional<QString> username = store->username();
    const std::optional<QString> token = store->token();
    if (!username || !token) {
        desktopAccountControllerLog().info("🔑 %s > no credentials", "checkAccountStatus()");
        logout();
        refreshPublishedState();
        co_return AccountCheckResult::signedOut;
    }
    // The token never reaches the log, not even where private values are shown.
    desktopAccountControllerLog().debug("🔑 %s > username: %s %{private}s", "checkAccountStatus()", *username,
                                        QStringLiteral("<private>"));

    std::optional<bool> paid;
    std::exception_ptr failure;
    try {
        paid = co_await PaidPlanQuery::shared()->checkForPaidSubscription(*username, *token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return AccountCheckResult::failed;

    // Signed out or signed in as someone else meanwhile: this answer is about credentials that
    // are gone, so it changes nothing.
    const std::shared_ptr<UserAccountStore> current = UserAccountStore::shared();
    if (current->username() != username || current->token() != token) {
        refreshPublishedState();
        co_return AccountCheckResult::failed;
    }

    if (paid) {
        AppGroupDefaults::shared()->defaults().setObject(PreferenceKey::hasPremiumSubscription, *paid);
        refreshPublishedState();
        co_return *paid ? AccountCheckResult::premium : AccountCheckResult::free;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        if (isInvalidCredentials(error)) {
            desktopAccountControllerLog().error("🔑 %s > invalid credentials > logging out", "checkAccountStatus()");
            trackUserEvent(TrackerEvent::invalidated_session, Tracker::EventType::error,
                           {{QStringLiteral("reason"), QStringLiteral("invalid_credentials")}});
            logout();
            refreshPublishedState();
            co_return AccountCheckResult::signedOut;
        }
        Tracker::shared()->reportAndLogError(error, QStringLiteral("🔑 Check account status failed"), std::nullopt,
                                             std::nullopt,
                                             Tracker::CallerLocation(QStringLiteral("checkAccountStatus()")));
    } catch (...) {
        Tracker::shared()->reportAndLogError(
            std::runtime_error("unknown error"), QStringLiteral("🔑 Check account status failed"), std::nullopt,
            std::nullopt, Tracker::CallerLocation(QStringLiteral("checkAccountStatus()")));
    }
    refreshPublishedState();
    co_return AccountCheckResult::failed;
}

void DesktopAccountController::logout() {
    desktopAccountControllerLog().info("🔑 %s", "logout()");
    UserAccountStore::shared()->clearCredentials();
    refreshPublishedState();
    DistributedNotificationCenter::shared()->post(QStringLiteral("logout"), desktopObject);
    startOnMainActor([]() -> QCoro::Task<void> {
        const std::shared_ptr<EditorController> editor = EditorController::shared();
        editor->hideEditorWindow();
        startOnMainActor([editor]() -> QCoro::Task<void> { co_await editor->resetEditorSession(); });
        const std::shared_ptr<ActivationPolicy> application = ActivationPolicy::shared();
        if (application->activationPolicy() != ActivationPolicy::Policy::accessory) {
            application->setActivationPolicy(ActivationPolicy::Policy::accessory);
            application->activate(true);
        }
        Tracker::shared()->updateUserProperties();
        trackUserEvent(TrackerEvent::logout_success);
        co_return;
    });
}

void DesktopAccountController::setSessionCredentials(const QString &username, const QString &token, qint64 userId) {
    desktopAccountControllerLog().debug("🔑 %s", "setSessionCredentials(username:token:userId:)");
    UserAccountStore::shared()->setCredentials(token, username, userId);
    DistributedNotificationCenter::shared()->post(QStringLiteral("login"), desktopObject);
    startOnMainActor([]() -> QCoro::Task<void> {
        EditorController::shared()->editorViewController().reloadEditor();
        co_return;
    });
}

QCoro::Task<bool> DesktopAccountController::handleLoginTokenDeepLink(QUrl url) {
    const std::optional<ServerType> serverType = ServerType::fromRawValue(
        AppGroupDefaults::shared()->defaults().stringForKey(PreferenceKey::serverType).value_or(QString()));
    if (serverType && *serverType != ServerType::cloud) {
        desktopAccountControllerLog().error("🔑 %s > attempted login with custom server type.",
                                            "handleLoginTokenDeepLink(_:)");
        co_return false;
    }
    const std::optional<LoginDeepLink> link = LoginDeepLink::parse(url);
    if (!link) {
        desktopAccountControllerLog().error("🔑 %s > incomplete login parameters", "handleLoginTokenDeepLink(_:)");
        co_return false;
    }
    // Someone signed in stays so unless the new account is known good: a link with credentials
    // the server refuses would otherwise sign them out.
    bool refused = false;
    if (UserAccountStore::shared()->isLoggedIn())
        refused = co_await refusesCredentials(link->username, link->token);
    if (refused) {
        desktopAccountControllerLog().error("🔑 %s > invalid login credentials", "handleLoginTokenDeepLink(_:)");
        trackUserEvent(TrackerEvent::login_failed);
        co_return false;
    }
    setSessionCredentials(link->username, link->token, link->userId);
    const AccountCheckResult result = co_await checkAccountStatus();
    Tracker::shared()->updateUserProperties();
    if (result == AccountCheckResult::signedOut) {
        desktopAccountControllerLog().error("🔑 %s > invalid login credentials", "handleLoginTokenDeepLink(_:)");
        trackUserEvent(TrackerEvent::login_failed);
        co_return false;
    }
    trackUserEvent(TrackerEvent::login_success);
    co_return true;
}

void DesktopAccountController::refreshPublishedState() {
    const std::shared_ptr<UserAccountStore> store = UserAccountStore::shared();
    const std::optional<QString> token = store->token();
    const std::optional<QString> username = store->username();
    isLoggedIn.set(token && !token->isEmpty() && username && !username->isEmpty());
    this->username.set(store->username());
    isPremium.set(AppGroupDefaults::shared()->defaults().boolForKey(PreferenceKey::hasPremiumSubscription));
}

}  // namespace Orthova
