#pragma once

#include "JavascriptRuntime/JSValue.h"
#include "Platform/Network/HTTPHeaderFields.h"

#include <QString>

#include <memory>
#include <optional>

namespace JavascriptRuntime {

// A header table for scripts: one value per name, names compared exactly (case matters).
// Scripts see set, get, delete and getAll (a plain object of every pair).
class Headers : public std::enable_shared_from_this<Headers> {
public:
    Headers() = default;
    explicit Headers(Platform::HTTPHeaderFields headers) : headers(std::move(headers)) {}

    Platform::HTTPHeaderFields headers;

    // This table as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The table that value holds; null for other values.
    static std::shared_ptr<Headers> fromJSValue(const JSValue &value);
    // The global "Headers": an empty table; its arguments are ignored.
    static JSValue makeConstructor(const JSContext &context);
};

}  // namespace JavascriptRuntime
