#include "JavascriptRuntime/impl/NativeFunction.h"

#include "JavascriptRuntime/impl/JSString.h"

#include <exception>

using namespace Platform;

namespace JavascriptRuntime::detail {

namespace {
JSValueRef makeError(JSContextRef context, const QString &message) {
    const JSString text(message);
    const JSValueRef argument = JSValueMakeString(context, text.get());
    return JSObjectMakeError(context, 1, &argument, nullptr);
}

JSValueRef callNative(JSContextRef context, JSObjectRef function, JSObjectRef thisObject, size_t argumentCount,
                      const JSValueRef arguments[], JSValueRef *exception) {
    const auto *native = static_cast<const JSNativeFunction *>(JSObjectGetPrivate(function));
    const auto wrapper = JSContext::fromRef(context);
    if (!native || !wrapper)
        return JSValueMakeUndefined(context);
    JSNativeCall call{*wrapper, thisObject ? JSValue(thisObject, *wrapper) : JSValue::undefined(*wrapper), {}};
    call.arguments.reserve(argumentCount);
    for (size_t index = 0; index < argumentCount; ++index)
        call.arguments.emplace_back(arguments[index], *wrapper);
    // C++ exceptions must not unwind through the engine's frames.
    try {
        const std::optional<JSValue> result = (*native)(call);
        return result ? result->jsValueRef() : JSValueMakeUndefined(context);
    } catch (const std::exception &error) {
        *exception = makeError(context, QString::fromUtf8(error.what()));
    } catch (...) {
        *exception = makeError(context, QStringLiteral("A native function failed."));
    }
    return nullptr;
}

JSObjectRef constructNative(JSContextRef context, JSObjectRef constructor, size_t argumentCount,
                            const JSValueRef arguments[], JSValueRef *exception) {
    const JSValueRef made = callNative(context, constructor, nullptr, argumentCount, arguments, exception);
    if (!made)
        return nullptr;  // raised
    // new must give an object.
    return JSValueIsObject(context, made) ? JSValueToObject(context, made, exception)
                                          : JSObjectMake(context, nullptr, nullptr);
}

void finalizeNative(JSObjectRef function) { delete static_cast<JSNativeFunction *>(JSObjectGetPrivate(function)); }

JSClassRef nativeFunctionClass(bool constructs) {
    static const auto makeClass = [](bool withConstructor) {
        JSClassDefinition definition = kJSClassDefinitionEmpty;
        definition.className = "NativeFunction";
        definition.callAsFunction = callNative;
        if (withConstructor)
            definition.callAsConstructor = constructNative;
        definition.finalize = finalizeNative;
        return JSClassCreate(&definition);
    };
    static const JSClassRef functionClass = makeClass(false);
    static const JSClassRef constructorClass = makeClass(true);
    return constructs ? constructorClass : functionClass;
}
}  // namespace

JSObjectRef makeNativeFunction(JSContextRef context, JSNativeFunction function) {
    return JSObjectMake(context, nativeFunctionClass(false), new JSNativeFunction(std::move(function)));
}

JSObjectRef makeNativeConstructor(JSContextRef context, JSNativeFunction function) {
    return JSObjectMake(context, nativeFunctionClass(true), new JSNativeFunction(std::move(function)));
}

}  // namespace JavascriptRuntime::detail
