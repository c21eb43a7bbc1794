#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <exception>

namespace JavascriptRuntime::detail {

// An object that carries a native error through scripts unchanged.
JSObjectRef makeNativeErrorCarrier(JSContextRef context, std::exception_ptr error);
// The error that value carries; null when value is no carrier.
std::exception_ptr carriedNativeError(JSContextRef context, JSValueRef value);

}  // namespace JavascriptRuntime::detail
