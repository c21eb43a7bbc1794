#include "JavascriptRuntime/impl/Headers.h"

#include "JavascriptRuntime/impl/ExportedClass.h"

namespace JavascriptRuntime {

namespace {
std::optional<JSValue> set(Headers &self, const JSNativeCall &call) {
    self.headers.insert_or_assign(detail::scriptText(call.argument(0)), detail::scriptText(call.argument(1)));
    return std::nullopt;
}

std::optional<JSValue> get(Headers &self, const JSNativeCall &call) {
    const auto found = self.headers.find(detail::scriptText(call.argument(0)));
    if (found == self.headers.end())
        return std::nullopt;
    return JSValue::make(found->second, call.context);
}

std::optional<JSValue> remove(Headers &self, const JSNativeCall &call) {
    self.headers.erase(detail::scriptText(call.argument(0)));
    return std::nullopt;
}

std::optional<JSValue> getAll(Headers &self, const JSNativeCall &call) {
    JSArgument::Map pairs;
    for (const auto &[name, value] : self.headers)
        pairs.emplace(name, value);
    return JSValue::make(pairs, call.context);
}

JSClassRef headersClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<Headers>("Headers")
                                          .method<&set>("set")
                                          .method<&get>("get")
                                          .method<&remove>("delete")
                                          .method<&getAll>("getAll")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue Headers::toJSValue(const JSContext &context) {
    return detail::wrapExported(headersClass(), shared_from_this(), context);
}

std::shared_ptr<Headers> Headers::fromJSValue(const JSValue &value) { return detail::exportedObject<Headers>(value); }

JSValue Headers::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        return std::make_shared<Headers>()->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
