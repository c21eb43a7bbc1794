#include "JavascriptRuntime/impl/NativeErrorCarrier.h"

namespace JavascriptRuntime::detail {

namespace {
void finalizeCarrier(JSObjectRef object) { delete static_cast<std::exception_ptr *>(JSObjectGetPrivate(object)); }

JSClassRef carrierClass() {
    static const JSClassRef errorClass = [] {
        JSClassDefinition definition = kJSClassDefinitionEmpty;
        definition.className = "NativeError";
        definition.finalize = finalizeCarrier;
        return JSClassCreate(&definition);
    }();
    return errorClass;
}
}  // namespace

JSObjectRef makeNativeErrorCarrier(JSContextRef context, std::exception_ptr error) {
    return JSObjectMake(context, carrierClass(), new std::exception_ptr(std::move(error)));
}

std::exception_ptr carriedNativeError(JSContextRef context, JSValueRef value) {
    if (!JSValueIsObjectOfClass(context, value, carrierClass()))
        return nullptr;
    const auto *error =
        static_cast<const std::exception_ptr *>(JSObjectGetPrivate(JSValueToObject(context, value, nullptr)));
    return error ? *error : nullptr;
}

}  // namespace JavascriptRuntime::detail
