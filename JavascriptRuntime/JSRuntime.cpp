#include "JavascriptRuntime/JSRuntime.h"

#include "JavascriptRuntime/Console.h"
#include "JavascriptRuntime/Crypto.h"
#include "JavascriptRuntime/RuntimeLog.h"
#include "JavascriptRuntime/URL.h"
#include "JavascriptRuntime/WebSocketAPI.h"
#include "JavascriptRuntime/impl/AbortController.h"
#include "JavascriptRuntime/impl/Blob.h"
#include "JavascriptRuntime/impl/FetchAPI.h"
#include "JavascriptRuntime/impl/Request.h"
#include "JavascriptRuntime/impl/TextEncoder.h"
#include "JavascriptRuntime/impl/TimerAPI.h"
#include "Platform/Tasks/JSActor.h"

#include <jsc/jsc.h>

using namespace Platform;

namespace JavascriptRuntime {

const QStringList JSRuntime::globalNames = {
    QStringLiteral("Blob"),
    QStringLiteral("AbortSignal"),
    QStringLiteral("AbortController"),
    QStringLiteral("Request"),
    QStringLiteral("fetch"),
    QStringLiteral("Headers"),
    QStringLiteral("URLSearchParams"),
    QStringLiteral("URL"),
    QStringLiteral("console"),
    QStringLiteral("setTimeout"),
    QStringLiteral("setInterval"),
    QStringLiteral("clearTimeout"),
    QStringLiteral("clearInterval"),
    QStringLiteral("TextEncoder"),
    QStringLiteral("crypto"),
};

int JSRuntime::sendsInFlight() { return FetchAPI::sendsInFlight(); }

void JSRuntime::runWithoutJIT() {
    if (!jsc_options_set_boolean(JSC_OPTIONS_USE_JIT, FALSE))
        runtimeLogger(u"JSRuntime").error("%s > JavaScriptCore knows no option useJIT", "runWithoutJIT()");
}

JSRuntime::JSRuntime(std::shared_ptr<HTTPClient> client) { installGlobals(client); }

JSRuntime::JSRuntime(std::shared_ptr<HTTPClient> client, const std::shared_ptr<WebSocketAPI> &webSocketAPI) {
    installGlobals(client);
    webSocketAPI->install(m_context);
}

JSRuntime::~JSRuntime() {
    // The context moves into the job, so its last reference here never goes off the actor.
    auto release = [context = std::move(m_context)]() mutable {
        for (const QString &name : globalNames)
            context.setObject(JSValue::undefined(context), name);
    };
    JSActor::shared()->release(std::move(release));
}

// In the order of globalNames.
void JSRuntime::installGlobals(const std::shared_ptr<HTTPClient> &client) {
    m_context.setObject(Blob::makeConstructor(m_context), QStringLiteral("Blob"));
    m_context.setObject(AbortSignal::makeConstructor(m_context), QStringLiteral("AbortSignal"));
    m_context.setObject(AbortController::makeConstructor(m_context), QStringLiteral("AbortController"));
    m_context.setObject(Request::makeConstructor(m_context), QStringLiteral("Request"));
    std::make_shared<FetchAPI>(client)->install(m_context);
    m_context.setObject(Headers::makeConstructor(m_context), QStringLiteral("Headers"));
    m_context.setObject(URLSearchParams::makeConstructor(m_context), QStringLiteral("URLSearchParams"));
    m_context.setObject(URL::makeConstructor(m_context), QStringLiteral("URL"));
    m_context.setObject(Console::classObject(m_context), QStringLiteral("console"));
    std::make_shared<TimerAPI>()->install(m_context);
    m_context.setObject(TextEncoder::makeConstructor(m_context), QStringLiteral("TextEncoder"));
    m_context.setObject(std::make_shared<Crypto>()->toJSValue(m_context), QStringLiteral("crypto"));
}

}  // namespace JavascriptRuntime
