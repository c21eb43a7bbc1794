#include "Orthova_for_Desktop/Checker/EnginePaidPlanQuery.h"

#include "OVCore/TextFieldError.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/JSActor.h"

#include <exception>

namespace Orthova {

namespace {
// The account controller knows rejected credentials by this reason alone, whatever the engine
// rejected with.
[[noreturn]] void rethrowForAccountController(const std::exception_ptr &failure) {
    const OVCore::TextFieldError error(failure, OVCore::TextFieldErrorCategory::unspecific, std::nullopt);
    if (error.category() == OVCore::TextFieldErrorCategory::invalidCredentials)
        throw Platform::PlatformError(QStringLiteral("OVCore"), error.code().value_or(401),
                                      {{QStringLiteral("reason"), nlohmann::json("InvalidCredentials")}});
    std::rethrow_exception(failure);
}
}  // namespace

QCoro::Task<bool> EnginePaidPlanQuery::checkForPaidSubscription(QString username, QString token) {
    std::exception_ptr failure;
    try {
        co_return co_await Platform::JSActor::shared()->run([&]() -> QCoro::Task<bool> {
            co_return co_await OVCoreTextFields::shared()->environment()->checkForPaidSubscription(username, token);
        });
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowForAccountController(failure);
}

}  // namespace Orthova
