// Converting between JavaScript values and JSON data.
#include "JavascriptRuntime/JSContext.h"
#include "JavascriptRuntime/JSValueCodingError.h"

#include "JavascriptRuntime/impl/JSString.h"
#include "JavascriptRuntime/impl/NativeConversion.h"
#include "Platform/Json/Json.h"

#include <QStringDecoder>

using namespace Platform;

namespace JavascriptRuntime {

namespace {
QString methodText(const JSCallSite &site, const char *conversion) {
    return QStringLiteral("[%1 (%2:%3) -> %4] ")
        .arg(site.function, site.file)
        .arg(site.line)
        .arg(QLatin1String(conversion));
}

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

QByteArray JSValue::encodeToJSONData(const JSCallSite &site) const {
    const QString method = methodText(site, "JSValue.encodeToJSONData");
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
    const QString method = methodText(site, "JSValue.encodeToJSONText");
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

JSValue JSContext::encodeToJSValue(const QByteArray &data, const JSCallSite &site) {
    const QString method = methodText(site, "JSContext.encodeToJSValue");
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
