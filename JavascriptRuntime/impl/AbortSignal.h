#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <functional>
#include <memory>

namespace JavascriptRuntime {

// Cancels a fetch. Scripts see aborted (readable and assignable); the native handler onAbort
// is set by the fetch that uses the signal and cleared when it ends.
class AbortSignal : public std::enable_shared_from_this<AbortSignal> {
public:
    bool aborted() const { return m_aborted; }
    // Stores the flag. Every assignment of true also runs onAbort at once, on this thread,
    // even when the signal was aborted already.
    void setAborted(bool aborted);

    // Runs when the signal is aborted; one handler at a time, empty when none.
    std::function<void()> onAbort;

    // This signal as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The signal that value holds; null for other values.
    static std::shared_ptr<AbortSignal> fromJSValue(const JSValue &value);
    // The global "AbortSignal"; its arguments are ignored.
    static JSValue makeConstructor(const JSContext &context);

private:
    bool m_aborted = false;
};

}  // namespace JavascriptRuntime
