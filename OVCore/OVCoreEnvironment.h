#pragma once

#include "JavascriptRuntime/HTTPClient.h"
#include "JavascriptRuntime/JSContext.h"
#include "JavascriptRuntime/JSRuntime.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace JavascriptRuntime {
class WebSocketAPI;
class WebSocketClient;
}  // namespace JavascriptRuntime

namespace OVCore {

class AuthHandlersDelegate;
class WebSocketStorageClient;

// The JavaScript context the checking engine runs in: a runtime with the browser-style
// globals, the engine's scripts from the module's resource bundle, "self" and a logging
// exception handler. Every engine text field lives in the context of one environment.
//
// Made, used and released on the JSActor thread, except shared() and the two engine calls,
// which hop there themselves.
class OVCoreEnvironment {
public:
    // The resource bundle compiled into the module, ":/orthova-core-apple_OVCore.bundle".
    static QString bundleFolder();

    // Loads the engine into a fresh runtime whose fetch sends through client; with
    // loadTNGCCore also the sibling brand's core and client scripts first. Scripts come
    // from scriptFolder (tests pass their own).
    OVCoreEnvironment(std::shared_ptr<JavascriptRuntime::HTTPClient> client, bool loadTNGCCore,
                      const QString &scriptFolder = bundleFolder());
    // The full form: the runtime also carries a WebSocket bridge over webSocketClient, and
    // with loadTNGCCore the sibling brand's core and transport scripts load, with the
    // authentication bridge over authDelegate and the storage bridge over storageClient.
    OVCoreEnvironment(std::shared_ptr<JavascriptRuntime::HTTPClient> client,
                      std::shared_ptr<JavascriptRuntime::WebSocketClient> webSocketClient, bool loadTNGCCore,
                      std::shared_ptr<AuthHandlersDelegate> authDelegate,
                      std::shared_ptr<WebSocketStorageClient> storageClient,
                      const QString &scriptFolder = bundleFolder());
    // Clears "self" in the context on the actor before the runtime and the bridge go.
    ~OVCoreEnvironment();
    OVCoreEnvironment(const OVCoreEnvironment &) = delete;
    OVCoreEnvironment &operator=(const OVCoreEnvironment &) = delete;

    // The process's environment over URLSessionHTTPClient::shared(), made on first use
    // (from any thread) and never released.
    static std::shared_ptr<OVCoreEnvironment> shared();
    // The same with the sibling brand's scripts loaded.
    static std::shared_ptr<OVCoreEnvironment> sharedWithTNGCCore();

    JavascriptRuntime::JSContext context() const;

    // Installs the exception logger and "self", then evaluates the scripts in order. A
    // script that raises is logged by the handler; one that is missing or unreadable is
    // logged; either way the next one loads.
    static void setupContext(JavascriptRuntime::JSContext context, bool loadTNGCCore, const QString &scriptFolder);
    // The same for the full form: with loadTNGCCore the core, stream gate, adapter and client
    // scripts, each logged once loaded, then the authentication and storage bridges.
    static void setupContext(JavascriptRuntime::JSContext context, bool loadTNGCCore,
                             std::shared_ptr<AuthHandlersDelegate> authDelegate,
                             std::shared_ptr<WebSocketStorageClient> storageClient, const QString &scriptFolder);

    // Closes the WebSocket bridge's socket with 1000 and reason; without a bridge does
    // nothing. On the actor.
    void disconnect(const QString &reason);

    // The server engine-wide calls (the paid-plan check among them) reach until a text field
    // whose configuration names a user gives its own; the engine's built-in address before.
    // On the actor.
    void setEngineServerAddress(const QString &address);

    // How the engine's sending of an added word ended: the service has it, could not store it
    // (it was away, failed or was busy: the engine sends it again with its next check), or
    // refused it (the engine drops it).
    enum class DictionaryWordOutcome {
        stored,
        notStored,
        refused
    };
    using DictionaryWordObserver = std::function<void(const QString &word, DictionaryWordOutcome outcome)>;
    // Calls observer, on the actor, with each added word's outcome from now on. On the actor.
    void observeDictionaryWords(DictionaryWordObserver observer);

    // Whether userName has a paid plan. Throws the runtime's PlatformError (code 1 without a
    // promise, the rejection's details otherwise).
    QCoro::Task<bool> checkForPaidSubscription(QString userName, QString token);
    // Adds word to the engine's dictionary; the engine's answer is not used.
    QCoro::Task<void> addAWordToDictionary(QString word);

private:
    std::unique_ptr<JavascriptRuntime::JSRuntime> m_runtime;
    std::shared_ptr<JavascriptRuntime::WebSocketAPI> m_webSocketAPI;
};

}  // namespace OVCore
