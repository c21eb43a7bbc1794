#include "OVCore/OVCoreEnvironment.h"

#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "JavascriptRuntime/WebSocketAPI.h"
#include "OVCore/impl/AuthBridge.h"
#include "OVCore/impl/OVCoreLog.h"
#include "OVCore/impl/StorageBridge.h"
#include "Platform/Tasks/JSActor.h"

#include <QFile>

#include <mutex>

// Static libraries drop resources nobody references; this keeps the engine in the program.
// (Q_INIT_RESOURCE must be used outside any namespace.)
static void initializeEngineResources() { Q_INIT_RESOURCE(OVCore); }

namespace OVCore {

using namespace JavascriptRuntime;
using Platform::JSActor;

namespace {

const Platform::Logger &ovCoreEnvironmentLog() { return ovcoreLogger(u"OVCoreEnvironment"); }

// The script files, without their "js" extension.
const QString coreScript = QStringLiteral("umd-gc-core-2.30.3_ios");
const QString streamGateScript = QStringLiteral("streamGate");
const QString adapterScript = QStringLiteral("TNOVAdapter");
const QString clientScript = QStringLiteral("client");
const QString engineScript = QStringLiteral("orthova.core-10.2.0-master5121");

void loadScript(JSContext &context, const QString &folder, const QString &name) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".js");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ovCoreEnvironmentLog().error("🚇🖍️ could not read script %{public}s: %{public}s", path,
                                     file.errorString());
        return;
    }
    context.evaluateScript(QString::fromUtf8(file.readAll()), path);
}

// Steps every set-up begins with: the logging exception handler and "self".
void prepareContext(JSContext &context) {
    context.setExceptionHandler([](JSContext, JSValue exception) {
        ovCoreEnvironmentLog().error("🚇🖍️ context exception: %s", exception.toString());
    });
    context.setObject(context.globalObject(), QStringLiteral("self"));
}

// The engine calls, on the actor. (A braced list inside co_await trips the compiler.)
QCoro::Task<bool> paidSubscription(JSContext context, QString userName, QString token) {
    JSArgumentList arguments{userName, QString(), token};
    const JSValue paid = co_await context.invokeAsyncMethod(
        QString::fromUtf8("Checker"), QString::fromUtf8("checkForPaidSubscription"), std::move(arguments));
    co_return paid.toBool();
}

QCoro::Task<void> addedWord(JSContext context, QString word) {
    JSArgumentList arguments{word};
    co_await context.invokeAsyncMethod(QString::fromUtf8("grammarCheckerCore"),
                                       QString::fromUtf8("addAWordToDictionary"), std::move(arguments));
}

}  // namespace

QString OVCoreEnvironment::bundleFolder() {
    static std::once_flag registered;
    std::call_once(registered, initializeEngineResources);
    return QStringLiteral(":/orthova-core-apple_OVCore.bundle");
}

OVCoreEnvironment::OVCoreEnvironment(std::shared_ptr<HTTPClient> client, bool loadTNGCCore, const QString &scriptFolder)
    : m_runtime(std::make_unique<JSRuntime>(std::move(client))) {
    setupContext(m_runtime->context(), loadTNGCCore, scriptFolder);
}

OVCoreEnvironment::OVCoreEnvironment(std::shared_ptr<HTTPClient> client,
                                     std::shared_ptr<WebSocketClient> webSocketClient, bool loadTNGCCore,
                                     std::shared_ptr<AuthHandlersDelegate> authDelegate,
                                     std::shared_ptr<WebSocketStorageClient> storageClient, const QString &scriptFolder)
    : m_webSocketAPI(WebSocketAPI::make(std::move(webSocketClient))) {
    m_runtime = std::make_unique<JSRuntime>(std::move(client), m_webSocketAPI);
    setupContext(m_runtime->context(), loadTNGCCore, std::move(authDelegate), std::move(storageClient), scriptFolder);
}

OVCoreEnvironment::~OVCoreEnvironment() {
    // The bridge holds script values too: it goes on the actor as well.
    auto release = [runtime = std::shared_ptr<JSRuntime>(std::move(m_runtime)), bridge = std::move(m_webSocketAPI)] {
        JSContext context = runtime->context();
        context.setObject(JSValue::undefined(context), QStringLiteral("self"));
    };
    JSActor::shared()->release(std::move(release));
}

std::shared_ptr<OVCoreEnvironment> OVCoreEnvironment::shared() {
    static const auto *environment = new std::shared_ptr<OVCoreEnvironment>(JSActor::shared()->runBlocking(
        [] { return std::make_shared<OVCoreEnvironment>(URLSessionHTTPClient::shared(), false); }));
    return *environment;
}

std::shared_ptr<OVCoreEnvironment> OVCoreEnvironment::sharedWithTNGCCore() {
    static const auto *environment = new std::shared_ptr<OVCoreEnvironment>(JSActor::shared()->runBlocking(
        [] { return std::make_shared<OVCoreEnvironment>(URLSessionHTTPClient::shared(), true); }));
    return *environment;
}

JSContext OVCoreEnvironment::context() const { return m_runtime->context(); }

void OVCoreEnvironment::setupContext(JSContext context, bool loadTNGCCore, const QString &scriptFolder) {
    prepareContext(context);
    if (loadTNGCCore) {
        ovCoreEnvironmentLog().debug("🚇🖍️ %s > loading TN libraries",
                                     QStringLiteral("setupContext(context:loadTNGCCore:)"));
        loadScript(context, scriptFolder, coreScript);
        loadScript(context, scriptFolder, clientScript);
    }
    loadScript(context, scriptFolder, engineScript);
}

void OVCoreEnvironment::setupContext(JSContext context, bool loadTNGCCore,
                                     std::shared_ptr<AuthHandlersDelegate> authDelegate,
                                     std::shared_ptr<WebSocketStorageClient> storageClient,
                                     const QString &scriptFolder) {
    prepareContext(context);
    if (loadTNGCCore) {
        const QString function = QStringLiteral("setupContext(context:loadTNGCCore:authDelegate:storageClient:)");
        ovCoreEnvironmentLog().debug("🚇🖍️ %s > loading TN libraries", function);
        loadScript(context, scriptFolder, coreScript);
        ovCoreEnvironmentLog().debug("🚇🖍️ %s > loaded GrammarCheckerCore.js", function);
        loadScript(context, scriptFolder, streamGateScript);
        ovCoreEnvironmentLog().debug("🚇🖍️ %s > loaded streamGate.js", function);
        loadScript(context, scriptFolder, adapterScript);
        ovCoreEnvironmentLog().debug("🚇🖍️ %s > loaded TNOVAdapter.js", function);
        loadScript(context, scriptFolder, clientScript);
        ovCoreEnvironmentLog().debug("🚇🖍️ %s > loaded client.js", function);
        detail::installAuthBridge(context, std::move(authDelegate));
        detail::installStorageBridge(context, std::move(storageClient));
    }
    loadScript(context, scriptFolder, engineScript);
}

void OVCoreEnvironment::setEngineServerAddress(const QString &address) {
    context().setObject(address, QStringLiteral("engineApiServerUrl"));
}

void OVCoreEnvironment::observeDictionaryWords(DictionaryWordObserver observer) {
    context().setObject(
        JSNativeFunction([observer = std::move(observer)](const JSNativeCall &call) -> std::optional<JSValue> {
            const QString outcome = call.argument(1).toString();
            if (outcome == u"stored")
                observer(call.argument(0).toString(), DictionaryWordOutcome::stored);
            else if (outcome == u"notStored")
                observer(call.argument(0).toString(), DictionaryWordOutcome::notStored);
            else if (outcome == u"refused")
                observer(call.argument(0).toString(), DictionaryWordOutcome::refused);
            return std::nullopt;
        }),
        QStringLiteral("engineDictionaryWordSettled"));
}

void OVCoreEnvironment::disconnect(const QString &reason) {
    if (m_webSocketAPI)
        m_webSocketAPI->disconnect(reason);
}

// The jobs refer to this frame's values, which outlive them (see URLSessionHTTPClient::data).
QCoro::Task<bool> OVCoreEnvironment::checkForPaidSubscription(QString userName, QString token) {
    co_return co_await JSActor::shared()->run([&] { return paidSubscription(context(), userName, token); });
}

QCoro::Task<void> OVCoreEnvironment::addAWordToDictionary(QString word) {
    co_await JSActor::shared()->run([&] { return addedWord(context(), word); });
}

}  // namespace OVCore
