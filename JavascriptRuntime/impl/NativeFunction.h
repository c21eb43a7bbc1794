#pragma once

#include "JavascriptRuntime/JSArgument.h"

#include <JavaScriptCore/JavaScript.h>

namespace JavascriptRuntime::detail {

// A function object that runs function when a script calls it. It owns function until the
// collector finalizes it.
JSObjectRef makeNativeFunction(JSContextRef context, JSNativeFunction function);
// The same, also callable with new; function must then answer an object.
JSObjectRef makeNativeConstructor(JSContextRef context, JSNativeFunction function);

}  // namespace JavascriptRuntime::detail
