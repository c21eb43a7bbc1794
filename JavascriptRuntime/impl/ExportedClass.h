#pragma once

#include "JavascriptRuntime/JSArgument.h"

#include <JavaScriptCore/JavaScript.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The layer under the browser-style classes: native objects that scripts see with exactly
// the members their class lists. An object's wrapper holds it by shared_ptr (native owners
// may share it) and lets go in its finalizer. Nothing here throws into scripts: a member
// called on a foreign object, or one whose native code throws, gives undefined.
namespace JavascriptRuntime::detail {

template <typename T>
using ExportedMethod = std::optional<JSValue> (*)(T &self, const JSNativeCall &call);
// owner is the script object the member was read from.
template <typename T>
using ExportedGetter = JSValue (*)(T &self, const JSValue &owner);
template <typename T>
using ExportedSetter = void (*)(T &self, const JSValue &owner, const JSValue &value);

// The class of T's objects once made (by T's own source file); null before.
template <typename T>
JSClassRef &exportedClassRef() {
    static JSClassRef ref = nullptr;
    return ref;
}

// The native object that value wraps, shared; null when value is no object of that class.
std::shared_ptr<void> exportedPrivate(JSContextRef context, JSValueRef value, JSClassRef jsClass);

template <typename T>
std::shared_ptr<T> exportedObject(JSContextRef context, JSValueRef value) {
    return std::static_pointer_cast<T>(exportedPrivate(context, value, exportedClassRef<T>()));
}
template <typename T>
std::shared_ptr<T> exportedObject(const JSValue &value) {
    return exportedObject<T>(value.context().jsGlobalContextRef(), value.jsValueRef());
}

// A new script object of jsClass over object.
JSValue wrapExported(JSClassRef jsClass, std::shared_ptr<void> object, const JSContext &context);

// Runs body for a member's callback: undefined when it gives nothing, when the context is
// not ours, or when it throws.
JSValueRef guardedCall(JSContextRef context, const std::function<std::optional<JSValue>(const JSContext &)> &body);
JSNativeCall nativeCall(const JSContext &context, JSObjectRef thisObject, size_t count, const JSValueRef arguments[]);

template <typename T, ExportedMethod<T> Method>
JSValueRef callExportedMethod(JSContextRef context, JSObjectRef, JSObjectRef thisObject, size_t count,
                              const JSValueRef arguments[], JSValueRef *) {
    return guardedCall(context, [&](const JSContext &wrapper) -> std::optional<JSValue> {
        const std::shared_ptr<T> self = exportedObject<T>(context, thisObject);
        if (!self)
            return std::nullopt;
        return Method(*self, nativeCall(wrapper, thisObject, count, arguments));
    });
}

template <typename T, ExportedGetter<T> Getter>
JSValueRef getExportedProperty(JSContextRef context, JSObjectRef object, JSStringRef, JSValueRef *) {
    return guardedCall(context, [&](const JSContext &wrapper) -> std::optional<JSValue> {
        const std::shared_ptr<T> self = exportedObject<T>(context, object);
        if (!self)
            return std::nullopt;
        return Getter(*self, JSValue(object, wrapper));
    });
}

template <typename T, ExportedSetter<T> Setter>
bool setExportedProperty(JSContextRef context, JSObjectRef object, JSStringRef, JSValueRef value, JSValueRef *) {
    guardedCall(context, [&](const JSContext &wrapper) -> std::optional<JSValue> {
        if (const std::shared_ptr<T> self = exportedObject<T>(context, object))
            Setter(*self, JSValue(object, wrapper), JSValue(value, wrapper));
        return std::nullopt;
    });
    return true;
}

// Swallows writes to a read-only member, which would throw in strict-mode scripts.
bool ignoreWrite(JSContextRef, JSObjectRef, JSStringRef, JSValueRef, JSValueRef *);

// A class whose objects hold a shared native object, with these members.
JSClassRef makeExportedClass(const char *name, std::vector<JSStaticValue> values,
                             std::vector<JSStaticFunction> functions);

// Describes T's class member by member, then makes and registers it:
//     static const JSClassRef jsClass = ExportedClassBuilder<Blob>("Blob").method<&text>("text").create();
template <typename T>
class ExportedClassBuilder {
public:
    explicit ExportedClassBuilder(const char *name) : m_name(name) {}

    template <ExportedMethod<T> Method>
    ExportedClassBuilder &method(const char *name) {
        m_functions.push_back({name, &callExportedMethod<T, Method>, kJSPropertyAttributeDontDelete});
        return *this;
    }
    template <ExportedGetter<T> Getter>
    ExportedClassBuilder &readOnly(const char *name) {
        m_values.push_back({name, &getExportedProperty<T, Getter>, &ignoreWrite, kJSPropertyAttributeDontDelete});
        return *this;
    }
    template <ExportedGetter<T> Getter, ExportedSetter<T> Setter>
    ExportedClassBuilder &readWrite(const char *name) {
        m_values.push_back(
            {name, &getExportedProperty<T, Getter>, &setExportedProperty<T, Setter>, kJSPropertyAttributeDontDelete});
        return *this;
    }

    JSClassRef create() {
        exportedClassRef<T>() = makeExportedClass(m_name, std::move(m_values), std::move(m_functions));
        return exportedClassRef<T>();
    }

private:
    const char *m_name;
    std::vector<JSStaticValue> m_values;
    std::vector<JSStaticFunction> m_functions;
};

// The script object that owner keeps under the hidden name key, made by make on the first
// read; scripts cannot see or change it. Gives one object per owner for members that
// answer the same native object on every read.
JSValue cachedMember(const JSValue &owner, const QString &key, const std::function<JSValue()> &make);
// Replaces what owner keeps under key.
void setCachedMember(const JSValue &owner, const QString &key, const JSValue &value);

// A text parameter: the script's string conversion ("undefined", "a,b"); the empty text when
// there is none (symbols, throwing toString methods).
QString scriptText(const JSValue &value);

// A constructor for scripts: the same native call with or without new.
JSValue makeConstructor(const JSContext &context, JSNativeFunction construct);

}  // namespace JavascriptRuntime::detail
