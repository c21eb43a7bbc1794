#include "JavascriptRuntime/JSArgument.h"

#include "JavascriptRuntime/impl/JSString.h"
#include "JavascriptRuntime/impl/NativeFunction.h"

using namespace Platform;

namespace JavascriptRuntime {

JSValue JSNativeCall::argument(std::size_t index) const {
    return index < arguments.size() ? arguments[index] : JSValue::undefined(context);
}

namespace {
// Containers are made first and filled one value at a time, so every value made so far is
// reachable from a live object when the next allocation collects.
struct ValueMaker {
    JSContextRef context;

    JSValueRef operator()(JSArgument::None) const { return JSValueMakeNull(context); }
    JSValueRef operator()(const QString &text) const {
        return JSValueMakeString(context, detail::JSString(text).get());
    }
    JSValueRef operator()(double number) const { return JSValueMakeNumber(context, number); }
    JSValueRef operator()(bool flag) const { return JSValueMakeBoolean(context, flag); }
    JSValueRef operator()(const JSArgument::List &list) const {
        const JSObjectRef array = JSObjectMakeArray(context, 0, nullptr, nullptr);
        for (std::size_t index = 0; index < list.size(); ++index)
            JSObjectSetPropertyAtIndex(context, array, unsigned(index), list[index].toJSValueRef(context), nullptr);
        return array;
    }
    JSValueRef operator()(const JSArgument::Map &map) const {
        const JSObjectRef object = JSObjectMake(context, nullptr, nullptr);
        for (const auto &[key, value] : map)
            JSObjectSetProperty(context, object, detail::JSString(key).get(), value.toJSValueRef(context),
                                kJSPropertyAttributeNone, nullptr);
        return object;
    }
    JSValueRef operator()(const JSValue &value) const { return value.jsValueRef(); }
    JSValueRef operator()(const JSNativeFunction &function) const {
        return detail::makeNativeFunction(context, function);
    }
};
}  // namespace

JSValueRef JSArgument::toJSValueRef(JSContextRef context) const { return std::visit(ValueMaker{context}, m_value); }

}  // namespace JavascriptRuntime
