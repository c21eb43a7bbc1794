#pragma once

#include "JavascriptRuntime/HTTPClient.h"
#include "JavascriptRuntime/JSContext.h"

#include <QStringList>

#include <memory>

namespace JavascriptRuntime {

class WebSocketAPI;

// A fresh JavaScript context with the browser-style globals that scripts written for
// browsers expect. Its context may be held beyond the runtime's life.
class JSRuntime {
public:
    // The names the globals are installed under, in the order release clears them.
    static const QStringList globalNames;

    // Before the process's first context: its scripts run in JavaScriptCore's interpreter alone.
    // Where scripts are short glue between native calls, the JIT compilers cost more than they
    // save: compiled code and compiler pages stay resident, and a compiler thread runs.
    static void runWithoutJIT();

    // Fetches that send something (a word for the dictionary, a setting) and have not settled, in
    // every context: the program lets them arrive before it quits.
    static int sendsInFlight();

    // Creates the context and installs the globals; fetch will send through client.
    explicit JSRuntime(std::shared_ptr<HTTPClient> client);
    // The same, then webSocketAPI's natives and scripts, whose timers replace setTimeout and
    // friends. The caller keeps the bridge: neither the runtime nor the natives do.
    JSRuntime(std::shared_ptr<HTTPClient> client, const std::shared_ptr<WebSocketAPI> &webSocketAPI);
    // Sets every name of globalNames to undefined on the JSActor thread (hopping there when
    // released elsewhere) and then lets go of the context. Scripts' own globals and the
    // bridge's stay.
    ~JSRuntime();
    JSRuntime(const JSRuntime &) = delete;
    JSRuntime &operator=(const JSRuntime &) = delete;

    JSContext context() const { return m_context; }

private:
    void installGlobals(const std::shared_ptr<HTTPClient> &client);

    JSContext m_context;
};

}  // namespace JavascriptRuntime
