#pragma once

#include "Platform/Errors/PlatformError.h"

#include <JavaScriptCore/JavaScript.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace JavascriptRuntime::detail {

// A JavaScript value converted to native data: objects to dictionaries of their enumerable
// properties (functions included), arrays to lists, scalars to themselves. What JSON cannot
// hold (dates, native errors, non-finite numbers, cycles, nesting deeper than the limit) is
// kept as its text or null, and `isValidJSON` is then set to false. Nothing for undefined,
// symbols and other values without a native form.
std::optional<nlohmann::ordered_json> convertToNative(JSContextRef context, JSValueRef value, bool &isValidJSON);

// The enumerable properties of a plain object (not an array, date or native error), with
// carried native errors unchanged; nothing for other values.
std::optional<Platform::ErrorUserInfo> convertToDictionary(JSContextRef context, JSValueRef value);

}  // namespace JavascriptRuntime::detail
