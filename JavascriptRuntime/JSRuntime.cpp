#include "JavascriptRuntime/JSRuntime.h"

#include "JavascriptRuntime/TimerAPI.h"
#include "Platform/Tasks/JSActor.h"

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

JSRuntime::JSRuntime(std::shared_ptr<HTTPClient> client) { installGlobals(client); }

JSRuntime::~JSRuntime() {
    // The context moves into the job, so its last reference here never goes off the actor.
    auto release = [context = std::move(m_context)]() mutable {
        for (const QString &name : globalNames)
            context.setObject(JSValue::undefined(context), name);
    };
    JSActor &actor = JSActor::shared();
    if (actor.isCurrent())
        release();
    else if (actor.isRunning())
        actor.post(std::move(release));
    else
        // The process is ending and the actor is gone: keep the context rather than destroy
        // it off the actor's thread.
        new decltype(release)(std::move(release));
}

void JSRuntime::installGlobals([[maybe_unused]] const std::shared_ptr<HTTPClient> &client) {
    std::make_shared<TimerAPI>()->install(m_context);
}

}  // namespace JavascriptRuntime
