#pragma once

#include "JavascriptRuntime/HTTPClient.h"

#include <QPointer>

#include <memory>

namespace Platform {
class URLSession;
}

namespace JavascriptRuntime {

// The runtimes' HTTP client: one URL session made on and living on the JSActor thread, so
// that fetches start and settle there. (URLSession::shared() belongs to the main thread.)
class URLSessionHTTPClient final : public HTTPClient {
public:
    // The process's client, made on first use (thread-safe).
    static std::shared_ptr<URLSessionHTTPClient> shared();

    // From any thread; the request runs on the actor and the caller resumes on its own thread.
    // The client must live until the request has ended.
    QCoro::Task<Result> data(Platform::URLRequest request, Platform::CancellationToken token) override;

private:
    // On the actor.
    QCoro::Task<Result> sessionData(Platform::URLRequest request, Platform::CancellationToken token);
    // Made on the first request, a child of the actor's context object.
    Platform::URLSession &session();

    QPointer<Platform::URLSession> m_session;
};

}  // namespace JavascriptRuntime
