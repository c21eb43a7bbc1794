#pragma once

#include "JavascriptRuntime/JSContext.h"

#include <memory>

namespace OVCore {
class WebSocketStorageClient;
}

namespace OVCore::detail {

// Installs tn_storage_set, tn_storage_get, tn_storage_delete and tn_storage_clear over
// storageClient (positional arguments, a callback last), then the script constant
// tn_storage_client over them. The storage works on the main thread; the callbacks run on
// the JSActor thread once it is done. On the JSActor thread.
void installStorageBridge(JavascriptRuntime::JSContext &context, std::shared_ptr<WebSocketStorageClient> storageClient);

}  // namespace OVCore::detail
