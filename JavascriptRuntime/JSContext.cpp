#include "JavascriptRuntime/JSContext.h"

#include "JavascriptRuntime/JSValueCodingError.h"
#include "JavascriptRuntime/impl/JSString.h"
#include "JavascriptRuntime/impl/PromiseAwaiting.h"

#include <QStringDecoder>

#include <mutex>
#include <unordered_map>

using namespace Platform;

// Exported by the engine though not in its public headers. Its timers (the periodic full
// collection among them) reach for the main run loop this sets up, and crash without one.
namespace WTF {
void initializeMainThread();
}

// Exported by the engine though not in its public headers: JSGarbageCollect only hints that a
// collection may be due.
extern "C" void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

namespace JavascriptRuntime {

namespace {
JSGlobalContextRef newGlobalContext() {
    static std::once_flag engineInitialised;
    std::call_once(engineInitialised, [] { WTF::initializeMainThread(); });
    return JSGlobalContextCreate(nullptr);
}

const QString functionFailed = QStringLiteral("callAsyncFunction failed or returned an unexpected value.");
const QString methodFailed = QStringLiteral("invokeAsyncMethod failed or returned an unexpected value.");

// Puts the context's exception back as it was, however the conversion ends.
class ExceptionRestorer {
public:
    explicit ExceptionRestorer(JSContext context) : m_context(std::move(context)), m_saved(m_context.exception()) {}
    ~ExceptionRestorer() { m_context.setException(m_saved); }
    ExceptionRestorer(const ExceptionRestorer &) = delete;
    ExceptionRestorer &operator=(const ExceptionRestorer &) = delete;

private:
    JSContext m_context;
    std::optional<JSValue> m_saved;
};
}  // namespace

struct JSContext::State {
    JSGlobalContextRef ref;
    JSExceptionHandler handler;
    // Protected while set.
    JSValueRef exception = nullptr;

    explicit State(JSGlobalContextRef ref) : ref(ref) {}
    ~State();

    // Natives receive raw context references; this finds their wrappers. Never destroyed,
    // as contexts held by static objects may go after it.
    static std::mutex &registryMutex() {
        static auto *mutex = new std::mutex;
        return *mutex;
    }
    static std::unordered_map<JSGlobalContextRef, std::weak_ptr<State>> &registry() {
        static auto *contexts = new std::unordered_map<JSGlobalContextRef, std::weak_ptr<State>>;
        return *contexts;
    }
};

JSContext::State::~State() {
    {
        std::lock_guard lock(State::registryMutex());
        State::registry().erase(ref);
    }
    if (exception)
        JSValueUnprotect(ref, exception);
    JSGlobalContextRelease(ref);
}

JSContext::JSContext() : d(std::make_shared<State>(newGlobalContext())) {
    d->handler = [](JSContext context, JSValue exception) { context.setException(exception); };
    std::lock_guard lock(State::registryMutex());
    State::registry()[d->ref] = d;
}

JSContext::JSContext(std::shared_ptr<State> state) : d(std::move(state)) {}

std::optional<JSContext> JSContext::fromRef(JSContextRef ref) {
    std::lock_guard lock(State::registryMutex());
    const auto found = State::registry().find(JSContextGetGlobalContext(ref));
    if (found == State::registry().end())
        return std::nullopt;
    if (auto state = found->second.lock())
        return JSContext(std::move(state));
    return std::nullopt;
}

JSGlobalContextRef JSContext::jsGlobalContextRef() const { return d->ref; }

void JSContext::collectGarbage() { JSSynchronousGarbageCollectForDebugging(d->ref); }

JSValue JSContext::evaluateScript(const QString &script, const QString &sourceURL) {
    JSValueRef exception = nullptr;
    const detail::JSString source(script);
    const detail::JSString url(sourceURL);
    const JSValueRef result =
        JSEvaluateScript(d->ref, source.get(), nullptr, sourceURL.isEmpty() ? nullptr : url.get(), 1, &exception);
    if (exception) {
        notifyException(exception);
        return JSValue::undefined(*this);
    }
    return JSValue(result, *this);
}

JSValue JSContext::globalObject() const { return JSValue(JSContextGetGlobalObject(d->ref), *this); }

JSValue JSContext::objectForKeyedSubscript(const QString &key) const { return globalObject().valueForProperty(key); }

void JSContext::setObject(const JSArgument &value, const QString &key) { globalObject().setValue(value, key); }

const JSExceptionHandler &JSContext::exceptionHandler() const { return d->handler; }

void JSContext::setExceptionHandler(JSExceptionHandler handler) { d->handler = std::move(handler); }

std::optional<JSValue> JSContext::exception() const {
    if (!d->exception)
        return std::nullopt;
    return JSValue(d->exception, *this);
}

void JSContext::setException(const std::optional<JSValue> &exception) {
    const JSValueRef replaced = d->exception;
    d->exception = exception ? exception->jsValueRef() : nullptr;
    if (d->exception)
        JSValueProtect(d->ref, d->exception);
    if (replaced)
        JSValueUnprotect(d->ref, replaced);
}

void JSContext::notifyException(JSValueRef exception) const {
    // A copy, so a handler that replaces itself is not destroyed while it runs.
    const JSExceptionHandler handler = d->handler;
    if (handler)
        handler(*this, JSValue(exception, *this));
}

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

JSValue JSContext::encodeToJSValue(const QByteArray &data, const JSCallSite &site) {
    const QString method = JSValueCodingError::methodText(site, "JSContext.encodeToJSValue");
    const auto failure = [&](const QString &message) {
        return JSValueCodingError(JSValueCodingError::Category::JSONToJSValue, method, message);
    };
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(data);
    if (decoder.hasError())
        throw failure(QStringLiteral("Data is not valid UTF-8"));
    const JSValue json = objectForKeyedSubscript(QStringLiteral("JSON"));
    const JSValue parse = json.isObject() ? json.valueForProperty(QStringLiteral("parse")) : json;
    if (!parse.isFunction())
        throw failure(QStringLiteral("JSON.parse is not available in context"));

    const ExceptionRestorer restorer(*this);
    // Cleared, so that an exception stored before this call is not taken for parse's own.
    setException(std::nullopt);
    const std::optional<JSValue> result = parse.call({text});
    if (!result)
        throw failure(QStringLiteral("JSON.parse returned no value"));
    if (const auto thrown = exception())
        throw failure(QStringLiteral("JSON.parse threw: ") + thrown->toString());
    if (result->isUndefinedOrNull())
        throw failure(QStringLiteral("JSON.parse produced an invalid JSValue"));
    return *result;
}

}  // namespace JavascriptRuntime
