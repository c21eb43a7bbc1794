#include "JavascriptRuntime/impl/TextEncoder.h"

#include "JavascriptRuntime/impl/ByteLists.h"
#include "JavascriptRuntime/impl/ExportedClass.h"

namespace JavascriptRuntime {

namespace {
JSValue encoding(TextEncoder &self, const JSValue &owner) { return JSValue::make(self.encoding, owner.context()); }

void setEncoding(TextEncoder &self, const JSValue &, const JSValue &value) {
    self.encoding = detail::scriptText(value);
}

std::optional<JSValue> encode(TextEncoder &, const JSNativeCall &call) {
    return detail::numberArray(detail::scriptText(call.argument(0)).toUtf8(), call.context);
}

JSClassRef textEncoderClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<TextEncoder>("TextEncoder")
                                          .readWrite<&encoding, &setEncoding>("encoding")
                                          .method<&encode>("encode")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue TextEncoder::toJSValue(const JSContext &context) {
    return detail::wrapExported(textEncoderClass(), shared_from_this(), context);
}

JSValue TextEncoder::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        return std::make_shared<TextEncoder>()->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
