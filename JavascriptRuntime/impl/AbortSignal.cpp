#include "JavascriptRuntime/impl/AbortSignal.h"

#include "JavascriptRuntime/impl/ExportedClass.h"

namespace JavascriptRuntime {

void AbortSignal::setAborted(bool aborted) {
    m_aborted = aborted;
    // A copy: the handler may clear itself.
    if (const std::function<void()> handler = onAbort; aborted && handler)
        handler();
}

namespace {
JSValue aborted(AbortSignal &self, const JSValue &owner) { return JSValue::make(self.aborted(), owner.context()); }

void setAborted(AbortSignal &self, const JSValue &, const JSValue &value) { self.setAborted(value.toBool()); }

JSClassRef abortSignalClass() {
    static const JSClassRef jsClass =
        detail::ExportedClassBuilder<AbortSignal>("AbortSignal").readWrite<&aborted, &setAborted>("aborted").create();
    return jsClass;
}
}  // namespace

JSValue AbortSignal::toJSValue(const JSContext &context) {
    return detail::wrapExported(abortSignalClass(), shared_from_this(), context);
}

std::shared_ptr<AbortSignal> AbortSignal::fromJSValue(const JSValue &value) {
    return detail::exportedObject<AbortSignal>(value);
}

JSValue AbortSignal::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        return std::make_shared<AbortSignal>()->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
