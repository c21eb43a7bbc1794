#pragma once

#include "JavascriptRuntime/impl/AbortSignal.h"

#include <memory>

namespace JavascriptRuntime {

// Aborts its signal. Scripts see signal (readable and assignable: another AbortSignal, or
// null, which leaves the controller without one) and abort().
class AbortController : public std::enable_shared_from_this<AbortController> {
public:
    // Null once a script took the signal away.
    std::shared_ptr<AbortSignal> signal = std::make_shared<AbortSignal>();

    // Aborts the signal exactly as assigning true to its aborted does; nothing without one.
    void abort();

    // This controller as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The global "AbortController"; its arguments are ignored.
    static JSValue makeConstructor(const JSContext &context);
};

}  // namespace JavascriptRuntime
