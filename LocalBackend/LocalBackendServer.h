#pragma once

#include "Platform/Errors/Result.h"
#include "Platform/Json/Json.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace LocalBackend {

enum class GrammarState;

// The back ends on 127.0.0.1, serving on threads of their own. Routes answer JSON, stand-in
// pages HTML; each request is counted per path and logged (method, path, status, time; never
// a body, a query or a header value). Connections from other users of the machine are closed
// as accepted; with an access secret it serves its user's programs only.
class LocalBackendServer {
public:
    struct Options {
        // 0 picks a free port (tests).
        int port = 8081;
        // Where routes keep files; made (0700) by start().
        QString dataFolder;
        // Each area reads its own member.
        nlohmann::json configuration = nlohmann::json::object();
        // When set, only requests that carry it pass (impl/AccessGate); empty, every request
        // of this machine does.
        QByteArray accessSecret = {};
        // From a request's first byte to the end of its head (then 408), and how long a kept
        // connection waits for its next request.
        std::chrono::milliseconds headDeadline = std::chrono::seconds(5);
        std::chrono::milliseconds idleDeadline = std::chrono::seconds(30);
        // Open connections; one more has the one that waited longest for its client closed.
        std::size_t maximumConnections = 512;
    };

    explicit LocalBackendServer(Options options);
    ~LocalBackendServer();
    LocalBackendServer(const LocalBackendServer &) = delete;
    LocalBackendServer &operator=(const LocalBackendServer &) = delete;

    // Binds 127.0.0.1 and serves until stop(). Fails when the configuration is malformed, the
    // data folder cannot be made or the port is taken.
    Platform::Result<void> start();
    // After start(), on a thread of its own beside the workers: waits for the grammar engine to
    // settle, checks a few texts through the routes (impl/CheckingWarmUp) so that later checks
    // find every engine's code compiled, then calls warm with the grammar's state there. Checks
    // answer without grammar until it is ready. stop() ends it early, without calling warm.
    void warmUp(std::function<void(GrammarState)> warm);
    void stop();

    // The bound port; 0 before start().
    int port() const;
    // "http://127.0.0.1:<port>/"
    QUrl baseURL() const;
    // How many requests path ("/api/x", without the query) has received.
    int requestCount(const std::string &path) const;

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace LocalBackend
