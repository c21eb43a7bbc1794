#pragma once

#include "JavascriptRuntime/JSContext.h"
#include "Platform/Errors/PlatformError.h"

#include <JavaScriptCore/JavaScript.h>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace JavascriptRuntime {

// A JavaScript value. It keeps its value from collection and its context alive for as long
// as the wrapper lives. Stays on the JSActor thread, like its context.
class JSValue {
public:
    // Wraps value, a value of context.
    JSValue(JSValueRef value, JSContext context);
    JSValue(const JSValue &other);
    JSValue(JSValue &&other) noexcept;
    JSValue &operator=(const JSValue &other);
    JSValue &operator=(JSValue &&other) noexcept;
    ~JSValue();

    static JSValue undefined(const JSContext &context);
    static JSValue null(const JSContext &context);
    static JSValue newObject(const JSContext &context);
    // A native value bridged into context (texts, numbers, lists, maps, functions, ...).
    static JSValue make(const JSArgument &value, const JSContext &context);
    // An object that carries a native error through scripts; toDictionary() and
    // toNativeError() hand the error back unchanged.
    static JSValue wrappingNativeError(std::exception_ptr error, const JSContext &context);

    const JSContext &context() const { return m_context; }
    JSValueRef jsValueRef() const { return m_value; }
    // The object this value is; null for every other kind of value.
    JSObjectRef jsObjectRef() const;

    bool isUndefined() const;
    bool isNull() const;
    bool isBoolean() const;
    bool isNumber() const;
    bool isString() const;
    // True for every object, functions and arrays included.
    bool isObject() const;
    bool isArray() const;
    bool isDate() const;
    bool isSymbol() const;
    // True for objects that can be called.
    bool isFunction() const;
    bool isDefinedAndNotNull() const { return !isUndefinedOrNull(); }
    bool isUndefinedOrNull() const;

    bool toBool() const;
    // NaN when the value has no numeric form.
    double toDouble() const;
    std::int32_t toInt32() const;
    // The script's string conversion; a null QString when it raised (symbols, throwing
    // toString methods).
    QString toString() const;
    // The enumerable properties of an object as native values, wrapped native errors
    // unchanged; nothing for other values, arrays and dates.
    std::optional<Platform::ErrorUserInfo> toDictionary() const;
    // The error of a value made by wrappingNativeError(); null otherwise.
    std::exception_ptr toNativeError() const;

    // Calls this function with arguments; nothing when this is an object that cannot be called.
    std::optional<JSValue> call(const JSArgumentList &arguments) const;
    // Calls this function as a constructor; nothing when it is no constructor.
    std::optional<JSValue> construct(const JSArgumentList &arguments) const;
    // Calls this object's method; nothing when that property is an object that cannot be called.
    std::optional<JSValue> invokeMethod(const QString &method, const JSArgumentList &arguments) const;
    JSValue valueForProperty(const QString &property) const;
    void setValue(const JSArgument &value, const QString &property) const;

    // Awaits the promise that calling this function returns; key names it in errors. Errors
    // as JSContext::callAsyncFunction.
    QCoro::Task<JSValue> callAsyncFunction(QString key, JSArgumentList arguments,
                                           Platform::CancellationToken token = {}) const;
    // Awaits the promise that this object's method methodKey returns.
    QCoro::Task<JSValue> invokeAsyncMethod(QString methodKey, JSArgumentList arguments,
                                           Platform::CancellationToken token = {}) const;
    // Compact JSON of an object or array. Throws JSValueCodingError for anything else.
    QByteArray encodeToJSONData(const JSCallSite &site = std::source_location::current()) const;
    // The engine's own JSON.stringify of an object or array, for plain data a script built: a
    // fraction of encodeToJSONData's cost, which walks every property from here. Unlike it,
    // this drops what JSON cannot hold (functions, undefined) and writes non-finite numbers as
    // null. Throws JSValueCodingError for anything but an object or array, or a cycle.
    QByteArray encodeToJSONText(const JSCallSite &site = std::source_location::current()) const;

private:
    JSContext m_context;
    JSValueRef m_value;
};

// The platform error that describes a rejection value: domain key, code 0, and the value's
// properties (or text) as user information.
Platform::PlatformError getErrorFrom(const QString &key, const JSValue &error);

}  // namespace JavascriptRuntime

#include "JavascriptRuntime/JSArgument.h"
