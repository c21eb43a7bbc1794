#include "JavascriptRuntime/impl/PromiseAwaiting.h"

#include "JavascriptRuntime/impl/NativeFunction.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/ThreadContext.h"

#include <atomic>
#include <coroutine>
#include <memory>

using namespace Platform;

namespace JavascriptRuntime::detail {

namespace {
PlatformError unexpectedValue(const QString &label, const QString &text) {
    return PlatformError(label, 1, {{PlatformError::localizedDescriptionKey, nlohmann::json(text.toStdString())}});
}

// The one outcome of an await, shared by the awaiting coroutine, the two callables handed to
// "then" and the cancellation callback. The first to claim it decides; the others find it
// taken. Only cancel() runs off the JSActor thread.
class Settlement {
public:
    void resolve(const JSValue &value) {
        if (claim()) {
            m_value.emplace(value);
            wake();
        }
    }
    void reject(std::exception_ptr error) {
        if (claim()) {
            m_error = std::move(error);
            wake();
        }
    }
    void cancel() {
        if (claim()) {
            m_error = std::make_exception_ptr(CancellationError());
            wake();
        }
    }

    bool isClaimed() const { return m_claimed.load(); }

    // Set before the cancellation callback is registered, which publishes them to it.
    void waitOn(std::coroutine_handle<> waiter, QObject *thread) {
        m_waiter = waiter;
        m_thread = thread;
    }

    JSValue take() {
        if (m_error)
            std::rethrow_exception(m_error);
        return std::move(*m_value);
    }

private:
    bool claim() { return !m_claimed.exchange(true); }

    // Resumes the waiter through its thread's event loop, never inside the engine's call.
    void wake() {
        if (m_waiter)
            resumeOn(m_thread, m_waiter);
    }

    std::atomic<bool> m_claimed{false};
    std::optional<JSValue> m_value;
    std::exception_ptr m_error;
    std::coroutine_handle<> m_waiter;
    QObject *m_thread = nullptr;
};

class SettlementAwaiter {
public:
    SettlementAwaiter(std::shared_ptr<Settlement> settlement, CancellationToken token)
        : m_settlement(std::move(settlement)), m_token(std::move(token)) {}

    bool await_ready() const { return m_settlement->isClaimed(); }

    void await_suspend(std::coroutine_handle<> waiter) {
        m_settlement->waitOn(waiter, currentThreadContext());
        m_registration = m_token.onCancel([settlement = m_settlement] { settlement->cancel(); });
    }

    JSValue await_resume() {
        m_registration = {};
        return m_settlement->take();
    }

private:
    std::shared_ptr<Settlement> m_settlement;
    CancellationToken m_token;
    CancellationRegistration m_registration;
};

// Calls then(resolve, reject) on thenable; false when it could not be called or raised.
bool subscribe(const JSValue &thenable, const JSValue &then, const JSValue &resolve, const JSValue &reject) {
    const JSContextRef context = thenable.context().jsGlobalContextRef();
    const JSValueRef callables[] = {resolve.jsValueRef(), reject.jsValueRef()};
    JSValueRef exception = nullptr;
    const JSValueRef returned =
        JSObjectCallAsFunction(context, JSValueToObject(context, then.jsValueRef(), nullptr),
                               JSValueToObject(context, thenable.jsValueRef(), nullptr), 2, callables, &exception);
    if (exception) {
        thenable.context().notifyException(exception);
        return false;
    }
    return returned != nullptr;
}
}  // namespace

QCoro::Task<JSValue> awaitPromise(std::optional<JSValue> result, QString label, QString unexpectedText,
                                  CancellationToken token) {
    if (!result || result->isUndefinedOrNull())
        throw unexpectedValue(label, unexpectedText);
    const JSValue then = result->valueForProperty(QStringLiteral("then"));
    if (!then.isFunction())
        throw unexpectedValue(label, unexpectedText);

    const JSContext context = result->context();
    auto settlement = std::make_shared<Settlement>();
    const JSValue resolve =
        JSValue::make(JSNativeFunction([settlement](const JSNativeCall &call) -> std::optional<JSValue> {
                          settlement->resolve(call.argument(0));
                          return std::nullopt;
                      }),
                      context);
    const JSValue reject =
        JSValue::make(JSNativeFunction([settlement, label](const JSNativeCall &call) -> std::optional<JSValue> {
                          if (!settlement->isClaimed())
                              settlement->reject(std::make_exception_ptr(getErrorFrom(label, call.argument(0))));
                          return std::nullopt;
                      }),
                      context);
    // resolve and reject stay protected in this frame until the await ends.

    // A then that raises may never call back; a settlement it made first still counts.
    if (!subscribe(*result, then, resolve, reject) && !settlement->isClaimed())
        settlement->reject(std::make_exception_ptr(unexpectedValue(label, unexpectedText)));
    co_return co_await SettlementAwaiter(settlement, token);
}

}  // namespace JavascriptRuntime::detail
