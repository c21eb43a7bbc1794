#pragma once

#include "JavascriptRuntime/JSContext.h"

#include <memory>

namespace OVCore {
class AuthHandlersDelegate;
}

namespace OVCore::detail {

// Installs tn_auth_logout and tn_auth_getIdToken over delegate, then the script constant
// tn_auth_handlers over them. The delegate is called on the main thread; the script's
// callbacks run on the JSActor thread once it has answered. On the JSActor thread.
void installAuthBridge(JavascriptRuntime::JSContext &context, std::shared_ptr<AuthHandlersDelegate> delegate);

}  // namespace OVCore::detail
