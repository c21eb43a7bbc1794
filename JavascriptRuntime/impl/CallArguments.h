#pragma once

#include "JavascriptRuntime/JSArgument.h"

#include <JavaScriptCore/JavaScript.h>

#include <vector>

namespace JavascriptRuntime::detail {

// A call's arguments made in a context, kept from collection until the call is over (the
// collector does not look into heap memory).
class CallArguments {
public:
    CallArguments(JSContextRef context, const JSArgumentList &arguments);
    ~CallArguments();
    CallArguments(const CallArguments &) = delete;
    CallArguments &operator=(const CallArguments &) = delete;

    std::size_t count() const { return m_values.size(); }
    const JSValueRef *data() const { return m_values.data(); }

private:
    JSContextRef m_context;
    std::vector<JSValueRef> m_values;
};

}  // namespace JavascriptRuntime::detail
