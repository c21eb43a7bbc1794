#include "JavascriptRuntime/impl/CallArguments.h"

using namespace Platform;

namespace JavascriptRuntime::detail {

CallArguments::CallArguments(JSContextRef context, const JSArgumentList &arguments) : m_context(context) {
    m_values.reserve(arguments.size());
    for (const auto &argument : arguments) {
        const JSValueRef value = argument.toJSValueRef(context);
        JSValueProtect(context, value);
        m_values.push_back(value);
    }
}

CallArguments::~CallArguments() {
    for (const JSValueRef value : m_values)
        JSValueUnprotect(m_context, value);
}

}  // namespace JavascriptRuntime::detail
