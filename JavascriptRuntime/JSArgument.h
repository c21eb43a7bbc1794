#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace JavascriptRuntime {

// What a native function receives when a script calls it.
struct JSNativeCall {
    JSContext context;
    JSValue thisValue;
    std::vector<JSValue> arguments;

    // The argument at index; undefined when the script passed fewer.
    JSValue argument(std::size_t index) const;
};

// A native callable that scripts see as a function. Its result reaches the script as
// undefined when it gives nothing. A C++ exception that escapes it is raised in the script
// as an Error with its text.
using JSNativeFunction = std::function<std::optional<JSValue>(const JSNativeCall &call)>;

// A native value that a call hands to JavaScript. none becomes null.
class JSArgument {
public:
    using List = std::vector<JSArgument>;
    using Map = std::map<QString, JSArgument>;
    struct None {};
    using Value = std::variant<None, QString, double, bool, List, Map, JSValue, JSNativeFunction>;

    JSArgument() = default;
    JSArgument(None) {}
    JSArgument(std::nullopt_t) {}
    JSArgument(QString text) : m_value(std::move(text)) {}
    JSArgument(const char *text) : m_value(QString::fromUtf8(text)) {}
    // clang-format off
    template <typename Number>
        requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>)
    JSArgument(Number number) : m_value(double(number)) {}
    // clang-format on
    JSArgument(bool flag) : m_value(flag) {}
    JSArgument(List list) : m_value(std::move(list)) {}
    JSArgument(Map map) : m_value(std::move(map)) {}
    JSArgument(JSValue value) : m_value(std::move(value)) {}
    JSArgument(JSNativeFunction function) : m_value(std::move(function)) {}
    template <typename T>
    JSArgument(const std::optional<T> &value) {
        if (value)
            *this = JSArgument(*value);
    }
    // clang-format off
    template <typename Callable>
        requires std::is_invocable_r_v<std::optional<JSValue>, Callable &, const JSNativeCall &>
    JSArgument(Callable callable) : m_value(JSNativeFunction(std::move(callable))) {}
    // clang-format on

    const Value &value() const { return m_value; }

    // The value made in context; it is not protected, so use it before the next allocation.
    JSValueRef toJSValueRef(JSContextRef context) const;

private:
    Value m_value;
};

}  // namespace JavascriptRuntime
