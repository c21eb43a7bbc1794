#pragma once

#include "JavascriptRuntime/HTTPClient.h"
#include "JavascriptRuntime/JSValue.h"

#include <QString>

#include <memory>
#include <optional>

namespace JavascriptRuntime {

// The global "fetch" of one context, sending through one HTTP client.
//
// fetch(input, init) builds a Request from them and answers a promise. It is fulfilled, on
// the JSActor thread, with {ok, status, json(), text()} for every HTTP status (ok when
// 200 <= status < 400; a status of 400 or more also logs the request, credentials masked,
// and the body); it is rejected with {name: "AbortError"} when init's signal aborted it,
// {name: "FetchError", response, error} when the client failed (error carries the native
// error) and "URL is empty" when the response is not an HTTP one.
class FetchAPI : public std::enable_shared_from_this<FetchAPI> {
public:
    explicit FetchAPI(std::shared_ptr<HTTPClient> client) : m_client(std::move(client)) {}

    const std::shared_ptr<HTTPClient> &client() const { return m_client; }

    // Fetches that send something and have not settled, in every context.
    static int sendsInFlight();

    // Sets the context's global "fetch" to a function that keeps this object.
    void install(JSContext &context);
    // The promise of one fetch; nothing when the engine made none.
    std::optional<JSValue> fetch(const QString &input, const JSValue &init);

private:
    std::shared_ptr<HTTPClient> m_client;
};

}  // namespace JavascriptRuntime
