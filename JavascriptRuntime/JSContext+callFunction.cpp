// Calling JavaScript functions from native code and awaiting their promises.
#include "JavascriptRuntime/JSContext.h"

#include "JavascriptRuntime/impl/PromiseAwaiting.h"
#include "Platform/Json/Json.h"

using namespace Platform;

namespace JavascriptRuntime {

namespace {
const QString functionFailed = QStringLiteral("callAsyncFunction failed or returned an unexpected value.");
const QString methodFailed = QStringLiteral("invokeAsyncMethod failed or returned an unexpected value.");
const QString valueCallFailed = QStringLiteral("JavaScript execution failed or returned an unexpected value.");
}  // namespace

std::optional<JSValue> JSContext::callFunction(const QString &key, const JSArgumentList &arguments) {
    return objectForKeyedSubscript(key).call(arguments);
}

// Each coroutine copies its receiver first: the caller's object may be gone when it resumes.

QCoro::Task<JSValue> JSContext::callAsyncFunction(QString key, JSArgumentList arguments, CancellationToken token) {
    const JSContext self = *this;
    token.throwIfCancelled();
    auto result = self.objectForKeyedSubscript(key).call(arguments);
    co_return co_await detail::awaitPromise(std::move(result), key, functionFailed, token);
}

QCoro::Task<JSValue> JSContext::invokeAsyncMethod(QString key, QString methodKey, JSArgumentList arguments,
                                                  CancellationToken token) {
    const JSContext self = *this;
    token.throwIfCancelled();
    auto result = self.objectForKeyedSubscript(key).invokeMethod(methodKey, arguments);
    co_return co_await detail::awaitPromise(std::move(result), key, methodFailed, token);
}

QCoro::Task<JSValue> JSValue::callAsyncFunction(QString key, JSArgumentList arguments, CancellationToken token) const {
    const JSValue self = *this;
    token.throwIfCancelled();
    auto result = self.call(arguments);
    co_return co_await detail::awaitPromise(std::move(result), key, valueCallFailed, token);
}

QCoro::Task<JSValue> JSValue::invokeAsyncMethod(QString methodKey, JSArgumentList arguments,
                                                CancellationToken token) const {
    const JSValue self = *this;
    token.throwIfCancelled();
    auto result = self.invokeMethod(methodKey, arguments);
    co_return co_await detail::awaitPromise(std::move(result), methodKey, valueCallFailed, token);
}

PlatformError getErrorFrom(const QString &key, const JSValue &error) {
    ErrorUserInfo userInfo;
    if (error.isObject()) {
        userInfo = error.toDictionary().value_or(ErrorUserInfo());
        if (userInfo.empty()) {
            // Error objects keep these as properties that are not enumerable.
            for (const QString &name : {QStringLiteral("name"), QStringLiteral("message"), QStringLiteral("reason")}) {
                const QString text = error.valueForProperty(name).toString();
                if (!text.isNull())
                    userInfo.emplace(name, nlohmann::json(text.toStdString()));
            }
        }
    } else {
        // Only objects and arrays encode to JSON, so other values are described by their text.
        QString text = error.toString();
        if (text.isNull())
            text = QStringLiteral("UnknownError");
        userInfo.emplace(PlatformError::localizedDescriptionKey, nlohmann::json(text.toStdString()));
    }
    return PlatformError(key, 0, std::move(userInfo));
}

}  // namespace JavascriptRuntime
