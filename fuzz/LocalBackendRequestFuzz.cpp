// Bytes a client of the machine sends to LocalBackend, through the server's own socket: every
// input ends in the server closing the connection, and what it sends back is answers.
#include "LocalBackend/LocalBackendServer.h"
#include "fuzz/FuzzSupport.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

using LocalBackend::LocalBackendServer;

namespace {

// Fixed, so that saved inputs can pass the access gate and reach the routes.
constexpr char fuzzSecret[] = "fuzz-secret";

LocalBackendServer *server = nullptr;
constexpr char firstRequest[] = "GET /v2/health HTTP/1.1\r\nOrthova-Backend-Key: fuzz-secret\r\n\r\n";

int connectToServer() {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Closed with a reset: thousands of connections a minute would otherwise use up the local
    // ports waiting out TIME_WAIT.
    const linger reset{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int connected = -1;
    do
        connected = connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (connected != 0 && (errno == EINTR || errno == EALREADY));
    if (connected != 0 && errno == EISCONN)
        connected = 0;
    Fuzz::check(socket >= 0 && connected == 0, "the server accepts a connection", strerror(errno));
    return socket;
}

// What the server sends until it closes; a server that neither answers nor closes fails.
QByteArray readUntilClosed(int socket) {
    QByteArray received;
    char buffer[16 * 1024];
    while (true) {
        pollfd ready{socket, POLLIN, 0};
        // libFuzzer's timer signals interrupt the waits.
        int readable = 0;
        do
            readable = ::poll(&ready, 1, 8000);
        while (readable < 0 && errno == EINTR);
        Fuzz::check(readable == 1, "the server closes the connection once the client has sent all");
        const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return received;
        received.append(buffer, count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    server = new LocalBackendServer(
        {0, Fuzz::scratchFolder() + QStringLiteral("/backend"), {{"grammar", {{"enabled", false}}}}, fuzzSecret});
    Fuzz::check(bool(server->start()), "the server starts");
    // Stopped at exit before the statics its threads use (the clock, the log) are destroyed:
    // one request first makes each of them, so they are destroyed after.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(firstRequest), sizeof firstRequest - 1);
    std::atexit([] { server->stop(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const int socket = connectToServer();
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t count = send(socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        // The server may close early (a refused head) and reset the rest.
        if (count <= 0)
            break;
        sent += std::size_t(count);
    }
    shutdown(socket, SHUT_WR);
    QByteArray answers = readUntilClosed(socket);
    close(socket);
    // The interim answer to "Expect: 100-continue" has no length by its nature; a body that then
    // ends early ends the connection without a final one.
    static const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    while (answers.startsWith(interim))
        answers.remove(0, interim.size());
    if (answers.isEmpty())
        return 0;
    Fuzz::check(answers.startsWith("HTTP/1.1 ") && answers.size() > 12, "an answer opens with its status line",
                answers.left(200));
    const int status = answers.mid(9, 3).toInt();
    Fuzz::check(status >= 100 && status <= 599 && answers[12] == ' ', "the status is a code", answers.left(200));
    const qsizetype headEnd = answers.indexOf("\r\n\r\n");
    Fuzz::check(headEnd > 0, "the answer's head ends", answers.left(200));
    Fuzz::check(answers.left(headEnd).contains("\r\nContent-Length: "), "the answer tells its length",
                answers.left(headEnd));
    return 0;
}
