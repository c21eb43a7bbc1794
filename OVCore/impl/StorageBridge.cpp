#include "OVCore/impl/StorageBridge.h"

#include "OVCore/WebSocketStorageClient.h"
#include "OVCore/impl/OVCoreLog.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/MainActor.h"

using namespace JavascriptRuntime;
using namespace Platform;

namespace OVCore::detail {

namespace {
const Logger &storageBridgeLog() { return ovcoreLogger(u"OVCoreEnvironment"); }

const QString storageClientScript = QStringLiteral(R"(const tn_storage_client = {
  set: async function (key, value) {
    return new Promise((resolve, reject) => {
      tn_storage_set(key, value, (success) => {
        if (success) { resolve(); } else { reject(new Error('Storage set failed')); }
      });
    });
  },
  get: async function (key) {
    return new Promise((resolve, reject) => {
      tn_storage_get(key, (value, error) => {
        if (error) { reject(new Error(error)); } else { resolve(value); }
      });
    });
  },
  delete: async function (key) {
    return new Promise((resolve, reject) => {
      tn_storage_delete(key, (success) => {
        if (success) { resolve(); } else { reject(new Error('Storage delete failed')); }
      });
    });
  },
  clear: async function () {
    return new Promise((resolve, reject) => {
      tn_storage_clear((success) => {
        if (success) { resolve(); } else { reject(new Error('Storage clear failed')); }
      });
    });
  },
};
)");

using Storage = std::shared_ptr<WebSocketStorageClient>;

// A script value as JSON: objects and arrays through their JSON text, scalars as themselves.
// Throws JSValueCodingError for objects JSON cannot hold.
nlohmann::json jsonOf(const JSValue &value) {
    if (value.isObject())
        if (Result<nlohmann::json> document = parseJson(value.encodeToJSONData()))
            return std::move(*document);
    return nlohmann::json();
    if (value.isString())
        return value.toString().toStdString();
    if (value.isNumber())
        return value.toDouble();
    if (value.isBoolean())
        return value.toBool();
    return nullptr;
}

// Each runs on the actor: the storage's work hops to the main thread, the callback runs here.
QCoro::Task<void> set(Storage storage, QString key, JSValue value, JSValue callback) {
    bool stored = true;
    try {
        const nlohmann::json json = jsonOf(value);
        co_await runOnMainActor([&] { storage->set(key, json); });
    } catch (...) {
        storageBridgeLog().error("🚇🖍️ Websocket storage client: Failed to set value for key: %s. Error: %s",
                                 key, describeError(std::current_exception()));
        stored = false;
    }
    callback.call({stored});
}

QCoro::Task<void> get(Storage storage, QString key, JSValue callback) {
    std::optional<nlohmann::json> value;
    try {
        value = co_await runOnMainActor([&] { return storage->get(key); });
    } catch (...) {
        storageBridgeLog().error("🚇🖍️ Websocket storage client: Failed to get value for key: %s. Error: %s",
                                 key, describeError(std::current_exception()));
    }
    if (!value) {
        callback.call({});
        co_return;
    }
    JSContext context = callback.context();
    callback.call({context.encodeToJSValue(QByteArray::fromStdString(value->dump()))});
}

QCoro::Task<void> delete_(Storage storage, QString key, JSValue callback) {
    co_await runOnMainActor([&] { storage->delete_(key); });
    callback.call({true});
}

QCoro::Task<void> clear(Storage storage, JSValue callback) {
    co_await runOnMainActor([&] { storage->clear(); });
    callback.call({true});
}
}  // namespace

void installStorageBridge(JSContext &context, std::shared_ptr<WebSocketStorageClient> storageClient) {
    const Storage storage = std::move(storageClient);
    context.setObject(JSNativeFunction([storage](const JSNativeCall &call) -> std::optional<JSValue> {
                          set(storage, call.argument(0).toString(), call.argument(1), call.argument(2));
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_storage_set"));
    context.setObject(JSNativeFunction([storage](const JSNativeCall &call) -> std::optional<JSValue> {
                          get(storage, call.argument(0).toString(), call.argument(1));
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_storage_get"));
    context.setObject(JSNativeFunction([storage](const JSNativeCall &call) -> std::optional<JSValue> {
                          delete_(storage, call.argument(0).toString(), call.argument(1));
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_storage_delete"));
    context.setObject(JSNativeFunction([storage](const JSNativeCall &call) -> std::optional<JSValue> {
                          clear(storage, call.argument(0));
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_storage_clear"));
    context.evaluateScript(storageClientScript);
}

}  // namespace OVCore::detail
