// The cpp-httplib library is built with these; its types must match.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "LocalBackend/LocalBackendServer.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "bench/support/RunBenchmarks.h"

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace LocalBackend;
using namespace std::chrono_literals;

// What the program waits for its own check while other processes of the machine load the
// server's port: none, 200 slow senders (one byte of a request head every 3 s, each connecting
// again once the server closes it) or 200 kept-alive clients that ask again as soon as their
// answer came, with or without the key. The figures to compare are the quiet one and those.

namespace {

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// The load, driven from one thread of its own until the object goes.
class PortLoad {
public:
    enum class Kind {
        slowSenders,
        busyClients
    };

    PortLoad(int port, Kind kind, int connections, std::string keyLine)
        : m_port(port), m_kind(kind), m_connections(std::size_t(connections)) {
        m_request = "GET /v2/health HTTP/1.1\r\nHost: 127.0.0.1\r\n" + keyLine + "\r\n";
        for (Connection &connection : m_connections)
            open(connection);
        m_thread = std::thread([this] { m_kind == Kind::slowSenders ? sendSlowly() : askAgainAndAgain(); });
    }
    ~PortLoad() {
        m_stop = true;
        m_thread.join();
        for (const Connection &connection : m_connections)
            if (connection.fd >= 0)
                ::close(connection.fd);
    }
    PortLoad(const PortLoad &) = delete;
    PortLoad &operator=(const PortLoad &) = delete;

    bool allConnected() const {
        return std::all_of(m_connections.begin(), m_connections.end(), [](const Connection &c) { return c.fd >= 0; });
    }

private:
    struct Connection {
        int fd = -1;
        std::size_t sent = 0;
    };

    void open(Connection &connection) {
        if (connection.fd >= 0)
            ::close(connection.fd);
        connection = {connectTo(m_port), 0};
        if (m_kind == Kind::busyClients && connection.fd >= 0)
            ::send(connection.fd, m_request.data(), m_request.size(), MSG_NOSIGNAL);
    }
    // Whether the server closed the connection; what it sent is read and dropped.
    static bool closedByServer(int fd) {
        char buffer[4096];
        for (;;) {
            const ssize_t read = ::recv(fd, buffer, sizeof buffer, 0);
            if (read == 0)
                return true;
            if (read < 0)
                return errno != EAGAIN && errno != EWOULDBLOCK;
        }
    }

    void sendSlowly() {
        // A head that never ends: a header's value grows by a byte each time.
        const std::string head = "GET /v2/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        auto next = std::chrono::steady_clock::now();
        while (!m_stop) {
            if (std::chrono::steady_clock::now() >= next) {
                for (Connection &connection : m_connections) {
                    if (connection.fd < 0 || closedByServer(connection.fd))
                        open(connection);
                    const char byte = connection.sent < head.size() ? head[connection.sent] : 'a';
                    if (connection.fd >= 0 && ::send(connection.fd, &byte, 1, MSG_NOSIGNAL) == 1)
                        ++connection.sent;
                }
                next += 3s;
            }
            std::this_thread::sleep_for(20ms);
        }
    }

    void askAgainAndAgain() {
        std::vector<pollfd> polled(m_connections.size());
        while (!m_stop) {
            for (std::size_t index = 0; index < m_connections.size(); ++index)
                polled[index] = {m_connections[index].fd, POLLIN, 0};
            if (::poll(polled.data(), polled.size(), 50) <= 0)
                continue;
            for (std::size_t index = 0; index < m_connections.size(); ++index) {
                if (!(polled[index].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                Connection &connection = m_connections[index];
                // An answer (or its end) came: the next request goes at once.
                if (closedByServer(connection.fd))
                    open(connection);
                else
                    ::send(connection.fd, m_request.data(), m_request.size(), MSG_NOSIGNAL);
            }
        }
    }

    int m_port;
    Kind m_kind;
    std::vector<Connection> m_connections;
    std::string m_request;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

enum class Load {
    quiet,
    slowSenders,
    busyClientsWithoutKey,
    busyClientsWithKey
};

const std::string checkedText =
    "The committee will review the proposal and send its answer before the end of the month. "
    "It will adress the questions raised by the members.";

void ProgramCheckUnderLoad(benchmark::State &state, Load load) {
    QTemporaryDir folder;
    const QByteArray secret = Platform::LocalBackendKeys::makeSecret();
    LocalBackendServer server({0, folder.path(), {{"grammar", {{"enabled", false}}}}, secret});
    if (!server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    const std::string keyLine = std::string(Platform::LocalBackendKeys::header) + ": " + secret.toStdString() + "\r\n";
    std::unique_ptr<PortLoad> others;
    if (load == Load::slowSenders)
        others = std::make_unique<PortLoad>(server.port(), PortLoad::Kind::slowSenders, 200, std::string());
    if (load == Load::busyClientsWithoutKey || load == Load::busyClientsWithKey)
        others = std::make_unique<PortLoad>(server.port(), PortLoad::Kind::busyClients, 200,
                                            load == Load::busyClientsWithKey ? keyLine : std::string());
    if (others && !others->allConnected()) {
        state.SkipWithError("the load did not connect");
        return;
    }
    // The load under way before the first timed check: every slow sender has begun its head.
    std::this_thread::sleep_for(1s);
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(60s);
    const httplib::Headers headers{{Platform::LocalBackendKeys::header, secret.toStdString()}};
    const std::string body = nlohmann::json{{"text", checkedText}, {"language", "en-US"}}.dump();
    client.Post("/v2/check", headers, body, "application/json");  // dictionaries loaded before timing
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto answer = client.Post("/v2/check", headers, body, "application/json");
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!answer || answer->status != 200)
            state.SkipWithError("the program's check failed");
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    if (!milliseconds.empty()) {
        state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters["p99_ms"] = milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 99 / 100)];
        state.counters["max_ms"] = milliseconds.back();
    }
}
BENCHMARK_CAPTURE(ProgramCheckUnderLoad, Quiet, Load::quiet)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(ProgramCheckUnderLoad, SlowSenders200, Load::slowSenders)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(ProgramCheckUnderLoad, KeptAliveClients200WithoutKey, Load::busyClientsWithoutKey)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(ProgramCheckUnderLoad, KeptAliveClients200WithKey, Load::busyClientsWithKey)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
