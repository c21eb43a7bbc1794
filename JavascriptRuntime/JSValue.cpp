#include "JavascriptRuntime/JSValue.h"

#include "JavascriptRuntime/impl/CallArguments.h"
#include "JavascriptRuntime/impl/JSString.h"
#include "JavascriptRuntime/impl/NativeConversion.h"
#include "JavascriptRuntime/impl/NativeErrorCarrier.h"
#include "Platform/Json/Json.h"

#include <cmath>

using namespace Platform;

namespace JavascriptRuntime {

JSValue::JSValue(JSValueRef value, JSContext context) : m_context(std::move(context)), m_value(value) {
    JSValueProtect(m_context.jsGlobalContextRef(), m_value);
}

JSValue::JSValue(const JSValue &other) : JSValue(other.m_value, other.m_context) {}

JSValue::JSValue(JSValue &&other) noexcept : m_context(std::move(other.m_context)), m_value(other.m_value) {
    other.m_value = nullptr;
}

JSValue &JSValue::operator=(const JSValue &other) {
    if (this != &other)
        *this = JSValue(other);
    return *this;
}

JSValue &JSValue::operator=(JSValue &&other) noexcept {
    if (this != &other) {
        if (m_value)
            JSValueUnprotect(m_context.jsGlobalContextRef(), m_value);
        m_context = std::move(other.m_context);
        m_value = other.m_value;
        other.m_value = nullptr;
    }
    return *this;
}

JSValue::~JSValue() {
    if (m_value)
        JSValueUnprotect(m_context.jsGlobalContextRef(), m_value);
}

JSValue JSValue::undefined(const JSContext &context) {
    return JSValue(JSValueMakeUndefined(context.jsGlobalContextRef()), context);
}

JSValue JSValue::null(const JSContext &context) {
    return JSValue(JSValueMakeNull(context.jsGlobalContextRef()), context);
}

JSValue JSValue::newObject(const JSContext &context) {
    return JSValue(JSObjectMake(context.jsGlobalContextRef(), nullptr, nullptr), context);
}

JSValue JSValue::make(const JSArgument &value, const JSContext &context) {
    return JSValue(value.toJSValueRef(context.jsGlobalContextRef()), context);
}

JSValue JSValue::wrappingNativeError(std::exception_ptr error, const JSContext &context) {
    return JSValue(detail::makeNativeErrorCarrier(context.jsGlobalContextRef(), std::move(error)), context);
}

namespace {
JSContextRef refOf(const JSContext &context) { return context.jsGlobalContextRef(); }
}  // namespace

bool JSValue::isUndefined() const { return JSValueIsUndefined(refOf(m_context), m_value); }
bool JSValue::isNull() const { return JSValueIsNull(refOf(m_context), m_value); }
bool JSValue::isBoolean() const { return JSValueIsBoolean(refOf(m_context), m_value); }
bool JSValue::isNumber() const { return JSValueIsNumber(refOf(m_context), m_value); }
bool JSValue::isString() const { return JSValueIsString(refOf(m_context), m_value); }
bool JSValue::isObject() const { return JSValueIsObject(refOf(m_context), m_value); }

JSObjectRef JSValue::jsObjectRef() const {
    return isObject() ? JSValueToObject(refOf(m_context), m_value, nullptr) : nullptr;
}
bool JSValue::isArray() const { return JSValueIsArray(refOf(m_context), m_value); }
bool JSValue::isDate() const { return JSValueIsDate(refOf(m_context), m_value); }
bool JSValue::isSymbol() const { return JSValueIsSymbol(refOf(m_context), m_value); }
bool JSValue::isUndefinedOrNull() const { return isUndefined() || isNull(); }

bool JSValue::isFunction() const {
    const JSContextRef context = refOf(m_context);
    return JSValueIsObject(context, m_value) && JSObjectIsFunction(context, JSValueToObject(context, m_value, nullptr));
}

bool JSValue::toBool() const { return JSValueToBoolean(refOf(m_context), m_value); }

double JSValue::toDouble() const {
    JSValueRef exception = nullptr;
    const double number = JSValueToNumber(refOf(m_context), m_value, &exception);
    if (exception) {
        m_context.notifyException(exception);
        return std::nan("");
    }
    return number;
}

std::int32_t JSValue::toInt32() const {
    JSValueRef exception = nullptr;
    const std::int32_t number = JSValueToInt32(refOf(m_context), m_value, &exception);
    if (exception) {
        m_context.notifyException(exception);
        return 0;
    }
    return number;
}

QString JSValue::toString() const {
    JSValueRef exception = nullptr;
    const detail::JSString text = detail::JSString::adopt(JSValueToStringCopy(refOf(m_context), m_value, &exception));
    if (exception) {
        m_context.notifyException(exception);
        return {};
    }
    return text.toQString();
}

std::optional<ErrorUserInfo> JSValue::toDictionary() const {
    return detail::convertToDictionary(refOf(m_context), m_value);
}

std::exception_ptr JSValue::toNativeError() const { return detail::carriedNativeError(refOf(m_context), m_value); }

namespace {
// The receiver as an object; nothing (after notifying) when it has none.
JSObjectRef toObjectOrNotify(const JSValue &value) {
    JSValueRef exception = nullptr;
    const JSObjectRef object = JSValueToObject(refOf(value.context()), value.jsValueRef(), &exception);
    if (exception) {
        value.context().notifyException(exception);
        return nullptr;
    }
    return object;
}

// What a call gave: undefined after an exception, nothing when it could not be made.
std::optional<JSValue> callResult(const JSContext &context, JSValueRef result, JSValueRef exception) {
    if (exception) {
        context.notifyException(exception);
        return JSValue::undefined(context);
    }
    if (!result)
        return std::nullopt;
    return JSValue(result, context);
}

enum class CallKind {
    function,
    constructor
};

// Calls callee with the arguments, as a function on thisObject or as a constructor.
std::optional<JSValue> callObject(const JSContext &context, CallKind kind, JSObjectRef callee, JSObjectRef thisObject,
                                  const JSArgumentList &arguments) {
    const JSContextRef contextRef = refOf(context);
    const detail::CallArguments values(contextRef, arguments);
    JSValueRef exception = nullptr;
    const JSValueRef result =
        kind == CallKind::constructor
            ? JSObjectCallAsConstructor(contextRef, callee, values.count(), values.data(), &exception)
            : JSObjectCallAsFunction(contextRef, callee, thisObject, values.count(), values.data(), &exception);
    return callResult(context, result, exception);
}
}  // namespace

std::optional<JSValue> JSValue::call(const JSArgumentList &arguments) const {
    const JSObjectRef function = toObjectOrNotify(*this);
    if (!function)
        return undefined(m_context);
    return callObject(m_context, CallKind::function, function, nullptr, arguments);
}

std::optional<JSValue> JSValue::construct(const JSArgumentList &arguments) const {
    const JSObjectRef constructor = toObjectOrNotify(*this);
    if (!constructor)
        return undefined(m_context);
    return callObject(m_context, CallKind::constructor, constructor, nullptr, arguments);
}

std::optional<JSValue> JSValue::invokeMethod(const QString &method, const JSArgumentList &arguments) const {
    const JSObjectRef object = toObjectOrNotify(*this);
    if (!object)
        return undefined(m_context);
    const JSValue function = valueForProperty(method);
    const JSObjectRef callee = toObjectOrNotify(function);
    if (!callee)
        return undefined(m_context);
    return callObject(m_context, CallKind::function, callee, object, arguments);
}

JSValue JSValue::valueForProperty(const QString &property) const {
    const JSObjectRef object = toObjectOrNotify(*this);
    if (!object)
        return undefined(m_context);
    JSValueRef exception = nullptr;
    const JSValueRef value =
        JSObjectGetProperty(refOf(m_context), object, detail::JSString(property).get(), &exception);
    if (exception) {
        m_context.notifyException(exception);
        return undefined(m_context);
    }
    return JSValue(value, m_context);
}

void JSValue::setValue(const JSArgument &value, const QString &property) const {
    const JSObjectRef object = toObjectOrNotify(*this);
    if (!object)
        return;
    const JSContextRef context = refOf(m_context);
    JSValueRef exception = nullptr;
    JSObjectSetProperty(context, object, detail::JSString(property).get(), value.toJSValueRef(context),
                        kJSPropertyAttributeNone, &exception);
    if (exception)
        m_context.notifyException(exception);
}

}  // namespace JavascriptRuntime
