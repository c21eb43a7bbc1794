#include "JavascriptRuntime/impl/Promises.h"

namespace JavascriptRuntime::detail {

std::optional<DeferredPromise> DeferredPromise::make(const JSContext &context) {
    JSObjectRef resolve = nullptr;
    JSObjectRef reject = nullptr;
    JSValueRef exception = nullptr;
    const JSObjectRef promise =
        JSObjectMakeDeferredPromise(context.jsGlobalContextRef(), &resolve, &reject, &exception);
    if (!promise || exception)
        return std::nullopt;
    return DeferredPromise{JSValue(promise, context), JSValue(resolve, context), JSValue(reject, context)};
}

JSValue settledPromise(const JSContext &context, const JSArgument &value, bool fulfilled) {
    const std::optional<DeferredPromise> deferred = DeferredPromise::make(context);
    if (!deferred)
        return JSValue::undefined(context);
    (fulfilled ? deferred->resolve : deferred->reject).call({value});
    return deferred->promise;
}

}  // namespace JavascriptRuntime::detail
