#include "JavascriptRuntime/impl/AbortController.h"

#include "JavascriptRuntime/impl/ExportedClass.h"

namespace JavascriptRuntime {

void AbortController::abort() {
    // Held here: the handler may let go of the controller.
    if (const std::shared_ptr<AbortSignal> current = signal)
        current->setAborted(true);
}

namespace {
// The controller's script object keeps the signal's, so that scripts read one object.
const QString signalKey = QStringLiteral("signal");

JSValue signal(AbortController &self, const JSValue &owner) {
    if (!self.signal)
        return JSValue::undefined(owner.context());
    return detail::cachedMember(owner, signalKey, [&] { return self.signal->toJSValue(owner.context()); });
}

// Anything but a signal leaves the controller without one.
void setSignal(AbortController &self, const JSValue &owner, const JSValue &value) {
    self.signal = AbortSignal::fromJSValue(value);
    detail::setCachedMember(owner, signalKey, self.signal ? value : JSValue::undefined(owner.context()));
}

std::optional<JSValue> abort(AbortController &self, const JSNativeCall &) {
    self.abort();
    return std::nullopt;
}

JSClassRef abortControllerClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<AbortController>("AbortController")
                                          .readWrite<&signal, &setSignal>("signal")
                                          .method<&abort>("abort")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue AbortController::toJSValue(const JSContext &context) {
    return detail::wrapExported(abortControllerClass(), shared_from_this(), context);
}

JSValue AbortController::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        return std::make_shared<AbortController>()->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
