#include "JavascriptRuntime/impl/ExportedClass.h"

#include "JavascriptRuntime/impl/JSString.h"
#include "JavascriptRuntime/impl/NativeFunction.h"

// Hidden properties of callback objects: exported by the engine, though missing from its
// public headers. The collector traces them like ordinary properties.
extern "C" {
JS_EXPORT JSValueRef JSObjectGetPrivateProperty(JSContextRef ctx, JSObjectRef object, JSStringRef propertyName);
JS_EXPORT bool JSObjectSetPrivateProperty(JSContextRef ctx, JSObjectRef object, JSStringRef propertyName,
                                          JSValueRef value);
}

namespace JavascriptRuntime::detail {

namespace {
void finalizeExported(JSObjectRef object) { delete static_cast<std::shared_ptr<void> *>(JSObjectGetPrivate(object)); }
}  // namespace

std::shared_ptr<void> exportedPrivate(JSContextRef context, JSValueRef value, JSClassRef jsClass) {
    if (!jsClass || !value || !JSValueIsObjectOfClass(context, value, jsClass))
        return nullptr;
    const auto *held =
        static_cast<std::shared_ptr<void> *>(JSObjectGetPrivate(JSValueToObject(context, value, nullptr)));
    return held ? *held : nullptr;
}

JSValue wrapExported(JSClassRef jsClass, std::shared_ptr<void> object, const JSContext &context) {
    return JSValue(JSObjectMake(context.jsGlobalContextRef(), jsClass, new std::shared_ptr<void>(std::move(object))),
                   context);
}

JSValueRef guardedCall(JSContextRef context, const std::function<std::optional<JSValue>(const JSContext &)> &body) {
    const std::optional<JSContext> wrapper = JSContext::fromRef(context);
    if (!wrapper)
        return JSValueMakeUndefined(context);
    // C++ exceptions must not unwind through the engine's frames.
    try {
        if (const std::optional<JSValue> result = body(*wrapper))
            return result->jsValueRef();
    } catch (...) {}
    return JSValueMakeUndefined(context);
}

JSNativeCall nativeCall(const JSContext &context, JSObjectRef thisObject, size_t count, const JSValueRef arguments[]) {
    JSNativeCall call{context, thisObject ? JSValue(thisObject, context) : JSValue::undefined(context), {}};
    call.arguments.reserve(count);
    for (size_t index = 0; index < count; ++index)
        call.arguments.emplace_back(arguments[index], context);
    return call;
}

bool ignoreWrite(JSContextRef, JSObjectRef, JSStringRef, JSValueRef, JSValueRef *) { return true; }

JSClassRef makeExportedClass(const char *name, std::vector<JSStaticValue> values,
                             std::vector<JSStaticFunction> functions) {
    values.push_back({nullptr, nullptr, nullptr, 0});
    functions.push_back({nullptr, nullptr, 0});
    JSClassDefinition definition = kJSClassDefinitionEmpty;
    definition.className = name;
    definition.staticValues = values.data();
    // The engine puts them on one shared prototype, so a method is the same function on
    // every object. The tables are copied.
    definition.staticFunctions = functions.data();
    definition.finalize = finalizeExported;
    return JSClassCreate(&definition);
}

JSValue cachedMember(const JSValue &owner, const QString &key, const std::function<JSValue()> &make) {
    const JSContextRef context = owner.context().jsGlobalContextRef();
    const JSString name(key);
    const JSValueRef kept = JSObjectGetPrivateProperty(context, owner.jsObjectRef(), name.get());
    if (kept && !JSValueIsUndefined(context, kept))
        return JSValue(kept, owner.context());
    JSValue made = make();
    JSObjectSetPrivateProperty(context, owner.jsObjectRef(), name.get(), made.jsValueRef());
    return made;
}

void setCachedMember(const JSValue &owner, const QString &key, const JSValue &value) {
    JSObjectSetPrivateProperty(owner.context().jsGlobalContextRef(), owner.jsObjectRef(), JSString(key).get(),
                               value.jsValueRef());
}

QString scriptText(const JSValue &value) { return value.isSymbol() ? QString() : value.toString(); }

JSValue makeConstructor(const JSContext &context, JSNativeFunction construct) {
    return JSValue(makeNativeConstructor(context.jsGlobalContextRef(), std::move(construct)), context);
}

}  // namespace JavascriptRuntime::detail
