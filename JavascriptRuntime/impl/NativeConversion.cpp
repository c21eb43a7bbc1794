#include "JavascriptRuntime/impl/NativeConversion.h"

#include "JavascriptRuntime/impl/JSString.h"
#include "JavascriptRuntime/impl/NativeErrorCarrier.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Json/Json.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform;

namespace JavascriptRuntime::detail {

namespace {
// Deeper data would exhaust the native stack; scripts can build it in a loop.
constexpr std::size_t maximumDepth = 1000;
// Beyond this a double no longer holds every integer exactly.
constexpr double largestExactInteger = 9007199254740992.0;

bool isConvertedAsObject(JSContextRef context, JSValueRef value) {
    return JSValueIsObject(context, value) && !JSValueIsArray(context, value) && !JSValueIsDate(context, value) &&
           !carriedNativeError(context, value);
}

template <typename Json>
class Converter {
public:
    explicit Converter(JSContextRef context) : m_context(context) {}

    bool isValidJSON() const { return m_isValidJSON; }

    std::optional<Json> convert(JSValueRef value) {
        switch (JSValueGetType(m_context, value)) {
        case kJSTypeNull:
            return Json(nullptr);
        case kJSTypeBoolean:
            return Json(JSValueToBoolean(m_context, value));
        case kJSTypeNumber:
            return number(JSValueToNumber(m_context, value, nullptr));
        case kJSTypeString:
            return Json(utf8(value));
        case kJSTypeObject:
            return object(value);
        default:
            return std::nullopt;
        }
    }

    // Each enumerable property whose read did not raise, in the object's order.
    template <typename Visit>
    void forEachProperty(JSObjectRef object, Visit visit) {
        const JSPropertyNameArrayRef names = JSObjectCopyPropertyNames(m_context, object);
        const std::size_t count = JSPropertyNameArrayGetCount(names);
        for (std::size_t index = 0; index < count; ++index) {
            const JSStringRef name = JSPropertyNameArrayGetNameAtIndex(names, index);
            JSValueRef exception = nullptr;
            const JSValueRef value = JSObjectGetProperty(m_context, object, name, &exception);
            if (!exception)
                visit(JSString::toQString(name), value);
        }
        JSPropertyNameArrayRelease(names);
    }

private:
    Json number(double value) {
        if (!std::isfinite(value)) {
            m_isValidJSON = false;
            return Json(nullptr);
        }
        if (std::trunc(value) == value && std::abs(value) <= largestExactInteger)
            return Json(std::int64_t(value));
        return Json(value);
    }

    QString text(JSValueRef value) const {
        return JSString::adopt(JSValueToStringCopy(m_context, value, nullptr)).toQString();
    }
    std::string utf8(JSValueRef value) const {
        const JSString string = JSString::adopt(JSValueToStringCopy(m_context, value, nullptr));
        const QByteArray bytes = JSString::view(string.get()).toUtf8();
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }

    Json invalid(Json replacement) {
        m_isValidJSON = false;
        return replacement;
    }

    Json object(JSValueRef value) {
        if (const auto error = carriedNativeError(m_context, value))
            return invalid(Json(describeError(error).toStdString()));
        if (JSValueIsDate(m_context, value))
            return invalid(Json(text(value).toStdString()));
        const JSObjectRef object = JSValueToObject(m_context, value, nullptr);
        if (m_path.size() >= maximumDepth || std::find(m_path.begin(), m_path.end(), object) != m_path.end())
            return invalid(Json(nullptr));
        m_path.push_back(object);
        Json result = JSValueIsArray(m_context, value) ? array(object) : dictionary(object);
        m_path.pop_back();
        return result;
    }

    Json array(JSObjectRef object) {
        Json result = Json::array();
        const JSValueRef lengthValue = JSObjectGetProperty(m_context, object, m_length.get(), nullptr);
        const auto length = std::size_t(JSValueToNumber(m_context, lengthValue, nullptr));
        for (std::size_t index = 0; index < length; ++index) {
            JSValueRef exception = nullptr;
            const JSValueRef element = JSObjectGetPropertyAtIndex(m_context, object, unsigned(index), &exception);
            result.push_back(exception ? Json(nullptr) : convert(element).value_or(Json(nullptr)));
        }
        return result;
    }

    Json dictionary(JSObjectRef object) {
        Json result = Json::object();
        forEachProperty(object, [&](const QString &name, JSValueRef value) {
            if (auto converted = convert(value))
                result.emplace(name.toStdString(), std::move(*converted));
        });
        return result;
    }

    JSContextRef m_context;
    const JSString m_length{QStringLiteral("length")};
    std::vector<JSObjectRef> m_path;
    bool m_isValidJSON = true;
};
}  // namespace

std::optional<nlohmann::ordered_json> convertToNative(JSContextRef context, JSValueRef value, bool &isValidJSON) {
    Converter<nlohmann::ordered_json> converter(context);
    auto json = converter.convert(value);
    isValidJSON = converter.isValidJSON();
    return json;
}

std::optional<ErrorUserInfo> convertToDictionary(JSContextRef context, JSValueRef value) {
    if (!isConvertedAsObject(context, value))
        return std::nullopt;
    Converter<nlohmann::json> converter(context);
    ErrorUserInfo dictionary;
    converter.forEachProperty(JSValueToObject(context, value, nullptr), [&](const QString &name, JSValueRef property) {
        if (const auto error = carriedNativeError(context, property))
            dictionary.emplace(name, error);
        else if (auto converted = converter.convert(property))
            dictionary.emplace(name, std::move(*converted));
    });
    return dictionary;
}

}  // namespace JavascriptRuntime::detail
