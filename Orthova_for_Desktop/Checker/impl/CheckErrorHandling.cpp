#include "Orthova_for_Desktop/Checker/impl/CheckErrorHandling.h"

#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/JSActor.h"

namespace Orthova {

using Category = OVCore::TextFieldErrorCategory;

namespace {

const Platform::Logger &checkErrorHandlingLog() { return appLogger(u"Checker"); }

constexpr std::int64_t badGatewayCode = 502;

QCoro::Task<void> signOut() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::invalidated_session, TrackerContext::user, false,
                                           Tracker::EventType::error, std::nullopt, {},
                                           {{QStringLiteral("reason"), QStringLiteral("invalid_credentials")}});
    UserAccountStore::shared()->clearCredentials();
    Platform::NotificationCenter::defaultCenter().post(NotificationName::shouldLogout());
    // The engine fields keep the token they were made with.
    co_await Platform::JSActor::shared()->run(
        []() -> QCoro::Task<void> { co_await OVCoreTextFields::shared()->resetTextFields(); });
}

}  // namespace

QCoro::Task<void> handleCheckError(OVCore::TextFieldError error, Checker &checker) {
    if (error.category() == Category::cancelled || error.code() == badGatewayCode)
        co_return;
    if (error.category() == Category::connectionError || error.category() == Category::languageNotSupported)
        checkErrorHandlingLog().error("❌🖍️ %s > %{public}s", "checkText", error.description());
    else
        Tracker::shared()->reportAndLogError(error, QStringLiteral("Checking the text failed"), error.traceID());
    checker.resetProposals();
    checker.status.set(Checker::Status::error(error));
    if (error.category() == Category::invalidCredentials)
        co_await signOut();
}

}  // namespace Orthova
