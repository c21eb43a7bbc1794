#pragma once

#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// An HTTP server on 127.0.0.1 at an ephemeral port, on a thread of its own. Each path
// answers from its script, and every request is recorded.
class ScriptedServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Reply {
        int status = 200;
        Fields headers;
        std::string body;
        // How long the answer is held back; releaseHeldReplies() and the server's end cut it short.
        std::chrono::milliseconds delay{0};
    };

    struct ReceivedRequest {
        std::string method;
        std::string path;   // as sent, percent-encoding kept
        std::string query;  // as sent, without "?"
        Fields headers;
        std::string body;

        // The first field of that name in any letter case.
        std::optional<std::string> header(const std::string &name) const;
    };

    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer &) = delete;
    ScriptedServer &operator=(const ScriptedServer &) = delete;

    // "http://127.0.0.1:<port>/"
    QUrl baseURL() const;

    // The answers for path ("/api/x"), one per request in turn; the last repeats. A path
    // without a script answers 404 with an empty body.
    void script(const std::string &path, std::vector<Reply> replies);

    // Sends every answer that is being held back now, and those that come later at once.
    void releaseHeldReplies();

    // How many requests path received.
    int count(const std::string &path) const;
    // Every request received, in order.
    std::vector<ReceivedRequest> requests() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace TestSupport
