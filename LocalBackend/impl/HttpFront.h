#pragma once

#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/impl/HttpRequestHead.h"
#include "Platform/Errors/Result.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace LocalBackend {

struct HttpFrontOptions {
    HttpHeadLimits head;
    // The largest body any route takes; a larger one is answered 413 and not read.
    std::size_t bodyBytes = maximumBodyBytes;
    // From a request's first byte to the end of its head, and for a body or an answer to go
    // through; then 408 (or, for an answer, the end).
    std::chrono::milliseconds headDeadline = std::chrono::seconds(5);
    std::chrono::milliseconds transferDeadline = std::chrono::seconds(30);
    // How long a kept connection may wait for its next request.
    std::chrono::milliseconds idleDeadline = std::chrono::seconds(30);
    // Open connections; one more has the longest-waiting one closed, or is answered 503.
    std::size_t connections = 512;
    // Threads that serve whole requests; 0: one less than the cores, at least 8.
    unsigned workers = 0;
};

// A request once admitted, as a worker serves it.
struct HttpRequest {
    RouteRequest request;
    std::chrono::steady_clock::time_point firstByte;
    // Added to the answer (the access gate's cookie).
    std::vector<std::pair<std::string, std::string>> answerHeaders = {};
};

struct HttpAnswer {
    int status = 200;
    // None for an empty body.
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};
};

// What the front asks of the server behind it.
class HttpService {
public:
    virtual ~HttpService() = default;
    // On the front's thread once a head is read: an answer given here goes out without the
    // body being read (the access gate's refusal, its proof).
    virtual std::optional<HttpAnswer> screen(HttpRequest &request) = 0;
    // On a worker, with the whole body.
    virtual HttpAnswer serve(HttpRequest &request) = 0;
    // The answer to a request the front refuses by itself (400, 408, 411, 413, 414, 431, 501, 503).
    virtual HttpAnswer refusal(int status) = 0;
    // Once per request answered, on the front's thread or a worker; method and path empty where
    // the head did not tell them.
    virtual void answered(const RouteRequest &request, int status, std::chrono::milliseconds elapsed) = 0;
};

// The server's HTTP/1.1 side on 127.0.0.1: one thread accepts, drops other users' connections,
// reads heads and bodies within their limits and deadlines, keeps idle connections and writes
// answers, all without blocking; only whole, admitted requests reach the workers, so a slow or
// idle client holds no worker.
class HttpFront {
public:
    HttpFront(HttpService &service, HttpFrontOptions options);
    ~HttpFront();
    HttpFront(const HttpFront &) = delete;
    HttpFront &operator=(const HttpFront &) = delete;

    // Binds 127.0.0.1:port (0: a free one) and listens; the port.
    Platform::Result<int> bind(int port);
    // Serves on threads of its own until stop(); after bind().
    void start();
    // Closes every connection once the requests being served are answered.
    void stop();

private:
    struct Loop;
    std::unique_ptr<Loop> d;
};

}  // namespace LocalBackend
