// The compiled cpp-httplib library is built with these; its types must match.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "support/ScriptedServer.h"

#include <QString>

#include <strings.h>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace TestSupport {

struct ScriptedServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    std::map<std::string, std::vector<Reply>> scripts;
    std::map<std::string, int> counts;
    std::vector<ReceivedRequest> received;

    void answer(const httplib::Request &request, httplib::Response &response) {
        ReceivedRequest record;
        record.method = request.method;
        const auto question = request.target.find('?');
        record.path = request.target.substr(0, question);
        if (question != std::string::npos)
            record.query = request.target.substr(question + 1);
        for (const auto &[name, value] : request.headers)
            record.headers.emplace_back(name, value);
        record.body = request.body;

        Reply reply{404, {}, {}};
        {
            std::unique_lock lock(mutex);
            const int served = counts[record.path]++;
            if (const auto script = scripts.find(record.path); script != scripts.end() && !script->second.empty())
                reply = script->second[std::min<std::size_t>(std::size_t(served), script->second.size() - 1)];
            received.push_back(std::move(record));
            release.wait_for(lock, reply.delay, [this] { return released; });
        }
        response.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            response.headers.emplace(name, value);
        response.body = reply.body;
    }
};

std::optional<std::string> ScriptedServer::ReceivedRequest::header(const std::string &name) const {
    for (const auto &[fieldName, value] : headers) {
        if (strcasecmp(fieldName.c_str(), name.c_str()) == 0)
            return value;
    }
    return std::nullopt;
}

ScriptedServer::ScriptedServer() : d(std::make_unique<State>()) {
    const auto handler = [state = d.get()](const httplib::Request &request, httplib::Response &response) {
        state->answer(request, response);
    };
    const std::string anyPath = ".*";
    d->server.Get(anyPath, handler);
    d->server.Post(anyPath, handler);
    d->server.Put(anyPath, handler);
    d->server.Patch(anyPath, handler);
    d->server.Delete(anyPath, handler);
    d->server.Options(anyPath, handler);
    // stop() waits for every open connection to time out while it waits for a request: serve
    // one request per connection, and give up on a connection the client opened but left idle
    // after a second.
    d->server.set_keep_alive_max_count(1);
    d->server.set_keep_alive_timeout(1);
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("ScriptedServer could not bind to 127.0.0.1");
    d->thread = std::thread([state = d.get()] { state->server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so the loop must be running first.
    while (!d->server.is_running())
        std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    releaseHeldReplies();
    d->server.stop();
    d->thread.join();
}

void ScriptedServer::releaseHeldReplies() {
    {
        const std::lock_guard lock(d->mutex);
        d->released = true;
    }
    d->release.notify_all();
}

QUrl ScriptedServer::baseURL() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(d->port)); }

void ScriptedServer::script(const std::string &path, std::vector<Reply> replies) {
    const std::lock_guard lock(d->mutex);
    d->scripts[path] = std::move(replies);
}

int ScriptedServer::count(const std::string &path) const {
    const std::lock_guard lock(d->mutex);
    const auto found = d->counts.find(path);
    return found == d->counts.end() ? 0 : found->second;
}

std::vector<ScriptedServer::ReceivedRequest> ScriptedServer::requests() const {
    const std::lock_guard lock(d->mutex);
    return d->received;
}

}  // namespace TestSupport
