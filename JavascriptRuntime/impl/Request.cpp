#include "JavascriptRuntime/impl/Request.h"

#include "JavascriptRuntime/impl/Blob.h"
#include "JavascriptRuntime/impl/ExportedClass.h"
#include "JavascriptRuntime/impl/Promises.h"
#include "JavascriptRuntime/impl/URIReference.h"
#include "Platform/Json/Json.h"

using namespace Platform;

namespace JavascriptRuntime {

namespace {
// The URL that text is; empty when it is none.
QUrl parseURL(const QString &text) {
    if (!detail::URIReference::parse(text))
        return {};
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

// The header fields init gives: a Headers table as it is, or an object whose values are all
// texts; nothing otherwise.
std::optional<HTTPHeaderFields> headerFields(const JSValue &value) {
    if (const std::shared_ptr<Headers> headers = Headers::fromJSValue(value))
        return headers->headers;
    const std::optional<ErrorUserInfo> dictionary = value.toDictionary();
    if (!dictionary)
        return std::nullopt;
    HTTPHeaderFields fields;
    for (const auto &[name, entry] : *dictionary) {
        const auto *json = std::get_if<nlohmann::json>(&entry);
        if (!json || !json->is_string())
            return std::nullopt;
        fields.emplace(name, QString::fromStdString(json->get<std::string>()));
    }
    return fields;
}
}  // namespace

Request::Request(const QString &input, const std::optional<JSValue> &init) : request(parseURL(input)) {
    if (!init || init->isUndefinedOrNull())
        return;
    if (const JSValue method = init->valueForProperty(QStringLiteral("method")); !method.isUndefined())
        request.httpMethod = detail::scriptText(method);
    body = RequestBody::recognize(init->valueForProperty(QStringLiteral("body")));
    if (body)
        request.httpBody = body->data();
    signal = AbortSignal::fromJSValue(init->valueForProperty(QStringLiteral("signal")));
    if (auto fields = headerFields(init->valueForProperty(QStringLiteral("headers"))))
        request.allHTTPHeaderFields = std::move(*fields);
}

QString Request::url() const { return request.url.isEmpty() ? QString() : QString::fromUtf8(request.url.toEncoded()); }

void Request::setURL(const QString &text) { request.url = parseURL(text); }

std::optional<QString> Request::text() {
    bodyUsed = true;
    return body ? body->text() : std::nullopt;
}

std::shared_ptr<Request> Request::clone() const {
    auto copy = std::make_shared<Request>(url(), std::nullopt);
    copy->request = request;
    return copy;
}

namespace {
JSValue url(Request &self, const JSValue &owner) { return JSValue::make(self.url(), owner.context()); }

void setURL(Request &self, const JSValue &, const JSValue &value) { self.setURL(detail::scriptText(value)); }

JSValue method(Request &self, const JSValue &owner) { return JSValue::make(self.request.httpMethod, owner.context()); }

JSValue headers(Request &self, const JSValue &owner) {
    return std::make_shared<Headers>(self.request.allHTTPHeaderFields)->toJSValue(owner.context());
}

JSValue signal(Request &self, const JSValue &owner) {
    return self.signal ? self.signal->toJSValue(owner.context()) : JSValue::undefined(owner.context());
}

void setSignal(Request &self, const JSValue &, const JSValue &value) { self.signal = AbortSignal::fromJSValue(value); }

JSValue bodyUsed(Request &self, const JSValue &owner) { return JSValue::make(self.bodyUsed, owner.context()); }

std::optional<JSValue> text(Request &self, const JSNativeCall &call) {
    const std::optional<QString> body = self.text();
    if (!body)
        return std::nullopt;
    return JSValue::make(*body, call.context);
}

std::optional<JSValue> blob(Request &self, const JSNativeCall &call) {
    const std::optional<QString> body = self.text();
    if (!body)
        return std::nullopt;
    return detail::settledPromise(call.context, std::make_shared<Blob>(*body)->toJSValue(call.context));
}

std::optional<JSValue> formData(Request &self, const JSNativeCall &) {
    self.bodyUsed = true;
    return std::nullopt;
}

std::optional<JSValue> clone(Request &self, const JSNativeCall &call) { return self.clone()->toJSValue(call.context); }

JSClassRef requestClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<Request>("Request")
                                          .readWrite<&url, &setURL>("url")
                                          .readOnly<&method>("method")
                                          .readOnly<&headers>("headers")
                                          .readWrite<&signal, &setSignal>("signal")
                                          .readOnly<&bodyUsed>("bodyUsed")
                                          .method<&text>("text")
                                          .method<&blob>("blob")
                                          .method<&formData>("formData")
                                          .method<&clone>("clone")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue Request::toJSValue(const JSContext &context) {
    return detail::wrapExported(requestClass(), shared_from_this(), context);
}

JSValue Request::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        return std::make_shared<Request>(detail::scriptText(call.argument(0)), call.argument(1))
            ->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
