#include "OVCore/impl/AuthBridge.h"

#include "OVCore/AuthHandlersDelegate.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/MainActor.h"

using namespace JavascriptRuntime;
using namespace Platform;

namespace OVCore::detail {

namespace {
const QString authHandlersScript = QStringLiteral(R"(const tn_auth_handlers = {
  logout: function (reason) {
    console.log('Logout called from Transport, reason:', reason);
    tn_auth_logout({ arguments: { reason: reason } });
  },
  getIdToken: function (forceRefresh) {
    console.log('getIdToken called from Transport, forceRefresh:', forceRefresh);
    return new Promise((resolve, reject) => {
      tn_auth_getIdToken({
        success: (token) => resolve(token),
        error: (error) => reject(error),
        arguments: { forceRefresh: forceRefresh },
      });
    });
  },
};
)");

// The reason of {arguments: {reason: "<text>"}}; nothing for any other shape.
std::optional<QString> logoutReason(const std::optional<ErrorUserInfo> &argument) {
    if (!argument)
        return std::nullopt;
    const auto arguments = argument->find(QStringLiteral("arguments"));
    if (arguments == argument->end())
        return std::nullopt;
    const auto *object = std::get_if<nlohmann::json>(&arguments->second);
    if (!object || !object->is_object())
        return std::nullopt;
    const auto reason = object->find("reason");
    if (reason == object->end() || !reason->is_string())
        return std::nullopt;
    return QString::fromStdString(reason->get<std::string>());
}

QCoro::Task<void> logoutOnMainActor(std::shared_ptr<AuthHandlersDelegate> delegate, QString reason) {
    delegate->logout(reason);
    co_return;
}

// Started on the actor: asks the delegate on the main thread, then answers the script here.
// The token is never logged.
QCoro::Task<void> answerIdToken(std::shared_ptr<AuthHandlersDelegate> delegate, bool forceRefresh, JSValue success,
                                JSValue error) {
    std::optional<QString> token;
    QString failure;
    try {
        token = co_await runOnMainActor([&] { return delegate->getIdToken(forceRefresh); });
    } catch (...) {
        failure = describeError(std::current_exception());
    }
    if (token) {
        if (!success.isUndefined())
            success.call({*token});
    } else if (!error.isUndefined()) {
        error.call({failure});
    }
}
}  // namespace

void installAuthBridge(JSContext &context, std::shared_ptr<AuthHandlersDelegate> delegate) {
    context.setObject(
        JSNativeFunction([delegate](const JSNativeCall &call) -> std::optional<JSValue> {
            if (const auto reason = logoutReason(call.argument(0).toDictionary()))
                startOnMainActor([delegate, reason = *reason] { return logoutOnMainActor(delegate, reason); });
            return std::nullopt;
        }),
        QStringLiteral("tn_auth_logout"));
    context.setObject(JSNativeFunction([delegate](const JSNativeCall &call) -> std::optional<JSValue> {
                          const JSValue argument = call.argument(0);
                          if (!argument.isObject())
                              return std::nullopt;
                          const JSValue arguments = argument.valueForProperty(QStringLiteral("arguments"));
                          const bool forceRefresh = arguments.isObject() &&
                                                    arguments.valueForProperty(QStringLiteral("forceRefresh")).toBool();
                          answerIdToken(delegate, forceRefresh, argument.valueForProperty(QStringLiteral("success")),
                                        argument.valueForProperty(QStringLiteral("error")));
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_auth_getIdToken"));
    context.evaluateScript(authHandlersScript);
}

}  // namespace OVCore::detail
