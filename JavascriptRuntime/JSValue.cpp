#include "JavascriptRuntime/JSValue.h"

#include "JavascriptRuntime/JSValueCodingError.h"
#include "JavascriptRuntime/impl/CallArguments.h"
#include "JavascriptRuntime/impl/JSString.h"
#include "JavascriptRuntime/impl/NativeConversion.h"
#include "JavascriptRuntime/impl/NativeErrorCarrier.h"
#include "JavascriptRuntime/impl/PromiseAwaiting.h"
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

namespace {
const QString valueCallFailed = QStringLiteral("JavaScript execution failed or returned an unexpected value.");
}  // namespace

// Each coroutine copies its receiver first: the caller's object may be gone when it resumes.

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

namespace {
// How a failure shows a converted value that is no valid JSON container.
QString rendering(const nlohmann::ordered_json &json) {
    return json.is_string() ? QString::fromStdString(json.get<std::string>()) : QString::fromStdString(json.dump(2));
}

// Only values without a native form come here: symbols and big integers.
QString debugText(const JSValue &value) {
    const auto text = value.invokeMethod(QStringLiteral("toString"), {});
    const QString shown = text ? text->toString() : QString();
    return (value.isSymbol() ? QStringLiteral("Symbol: ") : QStringLiteral("UNKNOWN: ")) + QStringLiteral("\n\t - ") +
           shown;
}
}  // namespace

QByteArray JSValue::encodeToJSONData(const JSCallSite &site) const {
    const QString method = JSValueCodingError::methodText(site, "JSValue.encodeToJSONData");
    const auto failure = [&](const QString &message) {
        return JSValueCodingError(JSValueCodingError::Category::JSValueToJSON, method, message);
    };
    if (isUndefinedOrNull())
        throw failure(QStringLiteral("Value is missing"));
    bool isValidJSON = true;
    const auto native = detail::convertToNative(m_context.jsGlobalContextRef(), m_value, isValidJSON);
    if (!native)
        throw failure(QStringLiteral("The JSValue cannot be converted into a native object. ") + debugText(*this));
    if (!isValidJSON || !native->is_structured())
        throw failure(QStringLiteral("The converted native object is not a valid JSON container: ") +
                      rendering(*native));
    return QByteArray::fromStdString(native->dump());
}

QByteArray JSValue::encodeToJSONText(const JSCallSite &site) const {
    const QString method = JSValueCodingError::methodText(site, "JSValue.encodeToJSONText");
    const auto failure = [&](const QString &message) {
        return JSValueCodingError(JSValueCodingError::Category::JSValueToJSON, method, message);
    };
    if (!isObject())
        throw failure(QStringLiteral("Value is no object or array"));
    JSValueRef exception = nullptr;
    const JSStringRef text = JSValueCreateJSONString(m_context.jsGlobalContextRef(), m_value, 0, &exception);
    if (!text)
        throw failure(exception ? QStringLiteral("JSON.stringify raised: ") + JSValue(exception, m_context).toString()
                                : QStringLiteral("The value has no JSON form"));
    const detail::JSString adopted = detail::JSString::adopt(text);
    return detail::JSString::view(adopted.get()).toUtf8();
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
