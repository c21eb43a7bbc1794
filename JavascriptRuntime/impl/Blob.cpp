#include "JavascriptRuntime/impl/Blob.h"

#include "JavascriptRuntime/impl/ExportedClass.h"
#include "JavascriptRuntime/impl/Promises.h"
#include "JavascriptRuntime/impl/Utf8.h"

#include <JavaScriptCore/JSTypedArray.h>

#include <cstring>

namespace JavascriptRuntime {

namespace {
std::optional<JSValue> text(Blob &self, const JSNativeCall &call) {
    return detail::settledPromise(call.context, self.content());
}

// Rejections are plain texts, as scripts of this runtime expect.
std::optional<JSValue> arrayBuffer(Blob &self, const JSNativeCall &call) {
    const std::optional<QByteArray> bytes = detail::encodeUtf8(self.content());
    if (!bytes)
        return detail::settledPromise(call.context, QStringLiteral("Failed to convert blob content to ArrayBuffer"),
                                      false);
    const JSContextRef context = call.context.jsGlobalContextRef();
    const JSObjectRef array =
        JSObjectMakeTypedArray(context, kJSTypedArrayTypeUint8Array, size_t(bytes->size()), nullptr);
    const JSObjectRef buffer = array ? JSObjectGetTypedArrayBuffer(context, array, nullptr) : nullptr;
    if (!buffer)
        return detail::settledPromise(call.context, QStringLiteral("Failed to create ArrayBuffer"), false);
    if (!bytes->isEmpty())
        std::memcpy(JSObjectGetTypedArrayBytesPtr(context, array, nullptr), bytes->constData(), size_t(bytes->size()));
    return detail::settledPromise(call.context, JSValue(buffer, call.context));
}

JSClassRef blobClass() {
    static const JSClassRef jsClass =
        detail::ExportedClassBuilder<Blob>("Blob").method<&text>("text").method<&arrayBuffer>("arrayBuffer").create();
    return jsClass;
}
}  // namespace

JSValue Blob::toJSValue(const JSContext &context) {
    return detail::wrapExported(blobClass(), shared_from_this(), context);
}

JSValue Blob::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        return std::make_shared<Blob>(detail::scriptText(call.argument(0)))->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
