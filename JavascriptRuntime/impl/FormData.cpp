#include "JavascriptRuntime/impl/FormData.h"

#include "JavascriptRuntime/impl/ExportedClass.h"

namespace JavascriptRuntime {

std::optional<QString> FormData::get(const QString &name) const {
    for (const auto &[itemName, value] : m_queryItems)
        if (itemName == name)
            return value;
    return std::nullopt;
}

namespace {
std::optional<JSValue> append(FormData &self, const JSNativeCall &call) {
    self.append(detail::scriptText(call.argument(0)), detail::scriptText(call.argument(1)));
    return std::nullopt;
}

std::optional<JSValue> get(FormData &self, const JSNativeCall &call) {
    const std::optional<QString> value = self.get(detail::scriptText(call.argument(0)));
    if (!value)
        return std::nullopt;
    return JSValue::make(*value, call.context);
}

JSClassRef formDataClass() {
    static const JSClassRef jsClass =
        detail::ExportedClassBuilder<FormData>("FormData").method<&append>("append").method<&get>("get").create();
    return jsClass;
}
}  // namespace

JSValue FormData::toJSValue(const JSContext &context) {
    return detail::wrapExported(formDataClass(), shared_from_this(), context);
}

std::shared_ptr<FormData> FormData::fromJSValue(const JSValue &value) {
    return detail::exportedObject<FormData>(value);
}

}  // namespace JavascriptRuntime
