// The cpp-httplib library is built with these; its types must match.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "LocalBackend/LocalBackendServer.h"

#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/Routes/ServiceRoutes.h"
#include "LocalBackend/Routes/impl/AIChatRoutes.h"
#include "LocalBackend/Routes/impl/AnalyticsRoutes.h"
#include "LocalBackend/Routes/impl/CheckingRoutes.h"
#include "LocalBackend/Routes/impl/ClientContentsRoutes.h"
#include "LocalBackend/Routes/impl/EditorRoutes.h"
#include "LocalBackend/Routes/impl/ExperimentsRoutes.h"
#include "LocalBackend/Routes/impl/ParaphraserRoutes.h"
#include "LocalBackend/Routes/impl/PersonalDictionaries.h"
#include "LocalBackend/Routes/impl/UpdateRoutes.h"
#include "LocalBackend/Routes/impl/WebPagesRoutes.h"
#include "LocalBackend/impl/AccessGate.h"
#include "LocalBackend/impl/CheckingWarmUp.h"
#include "LocalBackend/impl/LocalBackendLog.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Tasks/TaskClock.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

using namespace Platform;

namespace LocalBackend {

namespace {

// Every area's routes, one line each; the AI tool and the check share one grammar engine, the
// checks and the rewrites the personal dictionaries. The grammar engine, for the warm-up.
std::shared_ptr<const GrammarEngine> registerRoutes(RouteTable &routes, const nlohmann::json &configuration,
                                                    const QString &dataFolder) {
    const std::shared_ptr<const GrammarEngine> grammar = grammarEngineFrom(configuration);
    const auto dictionaries = std::make_shared<PersonalDictionaries>(dataFolder);
    registerServiceRoutes(routes, configuration, grammar);
    registerAnalyticsRoutes(routes, configuration, dataFolder);
    registerExperimentsRoutes(routes, configuration);
    registerCheckingRoutes(routes, configuration, grammar, dictionaries);
    registerParaphraserRoutes(routes, configuration, dictionaries);
    registerClientContentsRoutes(routes, configuration);
    registerWebPagesRoutes(routes, configuration);
    registerEditorRoutes(routes, configuration, grammar);
    registerAIChatRoutes(routes, configuration);
    registerUpdateRoutes(routes, configuration);
    return grammar;
}

// When the request that this server thread is handling arrived.
thread_local std::chrono::steady_clock::time_point requestStart;

// The request without its body.
RouteRequest requestHead(const httplib::Request &request) {
    RouteRequest route{request.method, request.path, {}, {}};
    for (const auto &[name, value] : request.headers)
        route.headers.emplace_back(name, value);
    for (const auto &[name, value] : request.params)
        route.query.emplace_back(name, value);
    return route;
}

// The request as the routes see it: the page key is the gate's alone.
RouteRequest routeRequest(const httplib::Request &request) {
    RouteRequest route = requestHead(request);
    route.body = request.body;
    std::erase_if(route.query, [](const auto &item) { return item.first == LocalBackendKeys::pageKeyItem; });
    return route;
}

// The answer of the gate itself, when it gives one: the refusal, or the proof.
httplib::Server::HandlerResponse admit(AccessGate &gate, const httplib::Request &request, httplib::Response &response) {
    if (gate.isOpen())
        return httplib::Server::HandlerResponse::Unhandled;
    const RouteRequest head = requestHead(request);
    switch (gate.admit(head)) {
    case AccessGate::Verdict::pass:
        return httplib::Server::HandlerResponse::Unhandled;
    case AccessGate::Verdict::passSettingCookie:
        response.set_header("Set-Cookie", gate.cookie());
        return httplib::Server::HandlerResponse::Unhandled;
    case AccessGate::Verdict::prove:
        response.set_content(gate.proof(head), "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    case AccessGate::Verdict::refuse:
        break;
    }
    // 401 and nothing else: no body, which the error handler leaves as it is.
    response.status = 401;
    response.set_header("WWW-Authenticate", LocalBackendKeys::header);
    return httplib::Server::HandlerResponse::Handled;
}

void write(httplib::Response &response, const RouteReply &reply) {
    response.status = reply.status;
    for (const auto &[name, value] : reply.headers)
        response.set_header(name, value);
    if (reply.raw)
        response.set_content(reply.raw->bytes, reply.raw->contentType);
    else
        response.set_content(reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             "application/json");
}

}  // namespace

struct LocalBackendServer::State {
    Options options;
    RouteTable routes;
    std::unique_ptr<AccessGate> gate;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> listening = true;
    int port = 0;

    mutable std::mutex mutex;
    std::map<std::string, int> counts;

    // Counted on arrival, so a client that has its answer sees the count.
    void arrived(const httplib::Request &request) {
        requestStart = TaskClock::shared()->now();
        const std::lock_guard lock(mutex);
        ++counts[request.path];
    }

    void finished(const httplib::Request &request, const httplib::Response &response) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(TaskClock::shared()->now() - requestStart);
        localBackendLogger(u"Request")
            .info("%{public}s %{public}s %d %lld ms", QString::fromStdString(request.method),
                  QString::fromStdString(request.path), response.status, qint64(elapsed.count()));
    }
};

LocalBackendServer::LocalBackendServer(Options options) : d(std::make_unique<State>()) {
    d->options = std::move(options);
}

LocalBackendServer::~LocalBackendServer() { stop(); }

Result<void> LocalBackendServer::start() {
    std::shared_ptr<const GrammarEngine> grammar;
    try {
        grammar = registerRoutes(d->routes, d->options.configuration, d->options.dataFolder);
    } catch (const DecodingError &error) {
        return Failure(QStringLiteral("The configuration does not fit: %1").arg(error.description()));
    }
    const QString folder = d->options.dataFolder;
    if (!folder.isEmpty() && (!QDir().mkpath(folder) ||
                              !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
        return Failure(QStringLiteral("Cannot make the data folder %1").arg(folder));

    httplib::Server &server = d->server;
    // Without the library's SO_REUSEPORT, a second server on a taken port fails instead of
    // sharing its requests.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // An answer goes out as headers and then body; with Nagle's algorithm the body waits for
    // the client's delayed acknowledgement of the headers, about 40 ms on the loopback.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(maximumBodyBytes);
    // While the user types, one connection serves all the application's checks and detections
    // instead of a new one after every fifth request. The library polls a waiting connection
    // a hundred times a second: a longer wait made LocalBackend busier at rest and the checks
    // no faster.
    server.set_keep_alive_timeout(1);
    server.set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
    server.set_pre_routing_handler([state = d.get()](const httplib::Request &request, httplib::Response &response) {
        state->arrived(request);
        // The server answers only on the loopback, where compressing an answer costs far more
        // than sending it (brotli took a third of a check's CPU). The request is the server's
        // own, so the library's const here only hides it from handlers.
        const_cast<httplib::Request &>(request).headers.erase("Accept-Encoding");
        return admit(*state->gate, request, response);
    });
    const auto dispatch = [state = d.get()](const httplib::Request &request, httplib::Response &response) {
        write(response, state->routes.handle(routeRequest(request)));
    };
    server.Get(".*", dispatch);
    server.Post(".*", dispatch);
    // What the server answers by itself (a body over the limit, an unknown method) gets the
    // same error body.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &response) {
            if (!response.body.empty() || response.has_header("WWW-Authenticate"))
                return httplib::Server::HandlerResponse::Unhandled;
            const std::string message = "The request was refused with status " + std::to_string(response.status);
            const RouteReply reply{
                response.status,
                errorBody(message, response.status == 413 ? std::optional<std::string>("TextTooLong") : std::nullopt)};
            write(response, reply);
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_logger([state = d.get()](const httplib::Request &request, const httplib::Response &response) {
        state->finished(request, response);
    });

    const int requested = d->options.port;
    const int bound = requested == 0                                ? server.bind_to_any_port("127.0.0.1")
                      : server.bind_to_port("127.0.0.1", requested) ? requested
                                                                    : -1;
    if (bound <= 0)
        return Failure(QStringLiteral("Cannot listen on 127.0.0.1:%1").arg(requested));
    d->port = bound;
    d->gate = std::make_unique<AccessGate>(d->options.accessSecret, bound);
    // After the bind, so that a taken port fails at once; a client that connects meanwhile waits.
    if (d->options.warmUpBeforeListening)
        warmUpChecking(d->routes, grammar);
    d->thread = std::thread([state = d.get()] {
        state->server.listen_after_bind();
        state->listening = false;
    });
    // stop() is a no-op until the server runs, so start() returns only once it does.
    while (!server.is_running() && d->listening)
        std::this_thread::yield();
    return {};
}

void LocalBackendServer::stop() {
    if (!d->thread.joinable())
        return;
    d->server.stop();
    d->thread.join();
}

int LocalBackendServer::port() const { return d->port; }

QUrl LocalBackendServer::baseURL() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(d->port)); }

int LocalBackendServer::requestCount(const std::string &path) const {
    const std::lock_guard lock(d->mutex);
    const auto count = d->counts.find(path);
    return count == d->counts.end() ? 0 : count->second;
}

}  // namespace LocalBackend
