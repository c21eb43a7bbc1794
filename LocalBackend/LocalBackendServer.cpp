#include "LocalBackend/LocalBackendServer.h"

#include "LocalBackend/Grammar/GrammarEngine.h"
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
#include "LocalBackend/impl/HttpFront.h"
#include "LocalBackend/impl/LocalBackendLog.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"

#include <QDir>
#include <QFile>

#include <atomic>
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

HttpAnswer httpAnswer(const RouteReply &reply) {
    HttpAnswer answer{reply.status, "application/json", {}, reply.headers};
    if (reply.raw) {
        answer.contentType = reply.raw->contentType;
        answer.body = reply.raw->bytes;
    } else {
        answer.body = reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return answer;
}

}  // namespace

struct LocalBackendServer::State : HttpService {
    Options options;
    RouteTable routes;
    std::unique_ptr<AccessGate> gate;
    std::unique_ptr<HttpFront> front;
    std::shared_ptr<const GrammarEngine> grammar;
    int port = 0;
    std::thread warming;
    std::atomic<bool> stopping = false;

    mutable std::mutex mutex;
    std::map<std::string, int> counts;

    // Counted on arrival, so a client that has its answer sees the count; the gate answers
    // before the body is read.
    std::optional<HttpAnswer> screen(HttpRequest &request) override {
        {
            const std::lock_guard lock(mutex);
            ++counts[request.request.path];
        }
        if (gate->isOpen())
            return std::nullopt;
        switch (gate->admit(request.request)) {
        case AccessGate::Verdict::pass:
            return std::nullopt;
        case AccessGate::Verdict::passSettingCookie:
            request.answerHeaders.emplace_back("Set-Cookie", gate->cookie());
            return std::nullopt;
        case AccessGate::Verdict::prove:
            return HttpAnswer{200, "text/plain", gate->proof(request.request)};
        case AccessGate::Verdict::refuse:
            break;
        }
        // 401 and nothing else.
        return HttpAnswer{401, {}, {}, {{"WWW-Authenticate", LocalBackendKeys::header}}};
    }

    // The routes never see the page key: it is the gate's alone.
    HttpAnswer serve(HttpRequest &request) override {
        std::erase_if(request.request.query,
                      [](const auto &item) { return item.first == LocalBackendKeys::pageKeyItem; });
        return httpAnswer(routes.handle(request.request));
    }

    // What the front refuses by itself gets the routes' error body.
    HttpAnswer refusal(int status) override {
        const std::string message = "The request was refused with status " + std::to_string(status);
        return httpAnswer(
            {status, errorBody(message, status == 413 ? std::optional<std::string>("TextTooLong") : std::nullopt)});
    }

    void answered(const RouteRequest &request, int status, std::chrono::milliseconds elapsed) override {
        const auto known = [](const std::string &text) {
            return text.empty() ? QStringLiteral("-") : QString::fromStdString(text);
        };
        localBackendLogger(u"Request")
            .info("%{public}s %{public}s %d %lld ms", known(request.method), known(request.path), status,
                  qint64(elapsed.count()));
    }
};

LocalBackendServer::LocalBackendServer(Options options) : d(std::make_unique<State>()) {
    d->options = std::move(options);
}

LocalBackendServer::~LocalBackendServer() {
    stop();
    // A check of the warm-up ends within its lint's time-out.
    if (d->warming.joinable())
        d->warming.join();
}

Result<void> LocalBackendServer::start() {
    try {
        d->grammar = registerRoutes(d->routes, d->options.configuration, d->options.dataFolder);
    } catch (const DecodingError &error) {
        return Failure(QStringLiteral("The configuration does not fit: %1").arg(error.description()));
    }
    const QString folder = d->options.dataFolder;
    if (!folder.isEmpty() && (!QDir().mkpath(folder) ||
                              !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
        return Failure(QStringLiteral("Cannot make the data folder %1").arg(folder));

    HttpFrontOptions front;
    front.headDeadline = d->options.headDeadline;
    front.idleDeadline = d->options.idleDeadline;
    front.connections = d->options.maximumConnections;
    d->front = std::make_unique<HttpFront>(*d, front);
    const Result<int> bound = d->front->bind(d->options.port);
    if (!bound)
        return bound.error();
    d->port = *bound;
    d->gate = std::make_unique<AccessGate>(d->options.accessSecret, *bound);
    d->front->start();
    return {};
}

void LocalBackendServer::warmUp(std::function<void(GrammarState)> warm) {
    if (!d->front || d->warming.joinable())
        return;
    d->warming = std::thread([state = d.get(), warm = std::move(warm)] {
        const GrammarState grammar = warmUpChecking(state->routes, state->grammar, state->stopping);
        if (!state->stopping)
            warm(grammar);
    });
}

void LocalBackendServer::stop() {
    d->stopping = true;
    if (d->front)
        d->front->stop();
}

int LocalBackendServer::port() const { return d->port; }

QUrl LocalBackendServer::baseURL() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(d->port)); }

int LocalBackendServer::requestCount(const std::string &path) const {
    const std::lock_guard lock(d->mutex);
    const auto count = d->counts.find(path);
    return count == d->counts.end() ? 0 : count->second;
}

}  // namespace LocalBackend
