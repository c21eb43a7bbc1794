#pragma once

#include "JavascriptRuntime/JSCallSite.h"
#include "Platform/Tasks/Cancellation.h"

#include <JavaScriptCore/JavaScript.h>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace JavascriptRuntime {

class JSValue;
class JSArgument;
class JSContext;
using JSArgumentList = std::vector<JSArgument>;

// Receives an exception that a call through the context raised.
using JSExceptionHandler = std::function<void(JSContext context, JSValue exception)>;

// A JavaScript context with its own virtual machine. Copies share the context.
//
// Contexts and their values belong to the JSActor thread: create, use and drop them there;
// results leave the actor as plain C++ values.
//
// A call that raises hands the exception to exceptionHandler() (by default it is stored in
// exception()) and returns undefined. Calls that return an optional value give nothing only
// when the call could not be made at all (the callee is not callable).
class JSContext {
public:
    // A fresh context: runtimes made this way share nothing.
    JSContext();
    // The context behind a reference that natives receive; nothing when it is not ours or
    // already gone.
    static std::optional<JSContext> fromRef(JSContextRef ref);

    // The script's completion value; undefined when it raised.
    JSValue evaluateScript(const QString &script, const QString &sourceURL = {});
    JSValue globalObject() const;
    // The global named key; undefined when there is none.
    JSValue objectForKeyedSubscript(const QString &key) const;
    void setObject(const JSArgument &value, const QString &key);

    const JSExceptionHandler &exceptionHandler() const;
    void setExceptionHandler(JSExceptionHandler handler);
    // The exception last stored by the default handler (or set here).
    std::optional<JSValue> exception() const;
    void setException(const std::optional<JSValue> &exception);
    // Hands a raised exception to the handler; natives use it for what they catch.
    void notifyException(JSValueRef exception) const;

    // Calls the global key with arguments; what it returned, possibly nothing. Raising and
    // missing functions show only through the exception handler.
    std::optional<JSValue> callFunction(const QString &key, const JSArgumentList &arguments);
    // Awaits the promise that the global function key returns. Throws PlatformError (domain
    // key): code 1 when no promise came back, code 0 when it was rejected; CancellationError
    // when token is cancelled first.
    QCoro::Task<JSValue> callAsyncFunction(QString key, JSArgumentList arguments,
                                           Platform::CancellationToken token = {});
    // The same for the method methodKey of the global object key.
    QCoro::Task<JSValue> invokeAsyncMethod(QString key, QString methodKey, JSArgumentList arguments,
                                           Platform::CancellationToken token = {});
    // The value that JSON data describes, made in this context. Throws JSValueCodingError.
    // The context's exception is as before when this returns or throws.
    JSValue encodeToJSValue(const QByteArray &data, const JSCallSite &site = std::source_location::current());

    // Collects every object that nothing reaches any more, now and in full. The engine's own
    // collections are paced by the heap's size, which counts a WebAssembly memory as a part of
    // it, and its timers run only on a main thread with a run loop: a context that runs
    // WebAssembly elsewhere may otherwise hold its garbage for hundreds of calls.
    void collectGarbage();

    JSGlobalContextRef jsGlobalContextRef() const;
    bool operator==(const JSContext &other) const { return d == other.d; }

private:
    struct State;
    explicit JSContext(std::shared_ptr<State> state);

    std::shared_ptr<State> d;
};

}  // namespace JavascriptRuntime

// The three headers refer to each other; these complete the set for every includer.
#include "JavascriptRuntime/JSValue.h"
