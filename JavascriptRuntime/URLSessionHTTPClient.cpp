#include "JavascriptRuntime/URLSessionHTTPClient.h"

#include "Platform/Network/URLSession.h"
#include "Platform/Tasks/JSActor.h"

using namespace Platform;

namespace JavascriptRuntime {

std::shared_ptr<URLSessionHTTPClient> URLSessionHTTPClient::shared() {
    static const auto client = std::make_shared<URLSessionHTTPClient>();
    return client;
}

URLSession &URLSessionHTTPClient::session() {
    if (!m_session)
        m_session = new URLSession(JSActor::shared()->context());
    return *m_session;
}

QCoro::Task<HTTPClient::Result> URLSessionHTTPClient::data(URLRequest request, CancellationToken token) {
    // The job refers to this frame's values, which outlive it; a job holding them by value
    // is destroyed twice by the compiler (g++ 12) when it is passed on to the actor.
    co_return co_await JSActor::shared()->run([&] { return sessionData(request, token); });
}

QCoro::Task<HTTPClient::Result> URLSessionHTTPClient::sessionData(URLRequest request, CancellationToken token) {
    URLSession::Result answer = co_await session().data(std::move(request), std::move(token));
    co_return Result{std::move(answer.data), std::move(answer.response)};
}

}  // namespace JavascriptRuntime
