#pragma once

#include "JavascriptRuntime/JSArgument.h"

#include <optional>

namespace JavascriptRuntime::detail {

// A pending promise with the two functions that settle it, kept from collection until this
// goes. Each settles the promise at most once; later calls do nothing.
struct DeferredPromise {
    JSValue promise;
    JSValue resolve;
    JSValue reject;

    // Nothing when the engine could not make one.
    static std::optional<DeferredPromise> make(const JSContext &context);
};

// A promise already fulfilled with value (rejected with it when fulfilled is false).
JSValue settledPromise(const JSContext &context, const JSArgument &value, bool fulfilled = true);

}  // namespace JavascriptRuntime::detail
