#include "LocalBackend/impl/HttpFront.h"

#include "LocalBackend/impl/PeerUser.h"
#include "Platform/Tasks/TaskClock.h"

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

using namespace Platform;

namespace LocalBackend {

namespace {

using TimePoint = std::chrono::steady_clock::time_point;
constexpr TimePoint never = TimePoint::max();

const char *reasonPhrase(int status) {
    static const std::pair<int, const char *> phrases[] = {
        {100, "Continue"},
        {200, "OK"},
        {201, "Created"},
        {204, "No Content"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {307, "Temporary Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {408, "Request Timeout"},
        {411, "Length Required"},
        {413, "Payload Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {422, "Unprocessable Content"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {503, "Service Unavailable"},
    };
    for (const auto &[code, phrase] : phrases)
        if (code == status)
            return phrase;
    return status < 400 ? "OK" : status < 500 ? "Client Error" : "Server Error";
}

bool fitsOnOneLine(const std::string &text) {
    return text.find_first_of("\r\n", 0, 2) == std::string::npos && text.find('\0') == std::string::npos;
}

std::string answerBytes(const HttpAnswer &answer, bool closes, bool withoutBody) {
    std::string bytes = "HTTP/1.1 " + std::to_string(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    const auto field = [&bytes](const std::string &name, const std::string &value) {
        if (fitsOnOneLine(name) && fitsOnOneLine(value))
            bytes += name + ": " + value + "\r\n";
    };
    if (!answer.contentType.empty())
        field("Content-Type", answer.contentType);
    field("Content-Length", std::to_string(answer.body.size()));
    for (const auto &[name, value] : answer.headers)
        field(name, value);
    if (closes)
        field("Connection", "close");
    bytes += "\r\n";
    if (!withoutBody)
        bytes += answer.body;
    return bytes;
}

enum class Phase {
    // Waiting for a head, or reading one.
    head,
    body,
    // With a worker; not polled meanwhile.
    serving,
    writing,
    // Answered and half closed: what the client still sends is read and dropped, so that its
    // answer is not lost to a reset.
    lingering,
};

struct Connection {
    int socket = -1;
    Phase phase = Phase::head;
    HttpHeadReader reader;
    // Read and not yet taken.
    std::string pending;
    HttpRequest request;
    std::size_t bodyBytes = 0;
    bool keepAlive = true;
    bool withoutBody = false;
    bool closesAfterAnswer = false;
    std::string out;
    std::size_t sent = 0;
    TimePoint deadline = never;
    // Since when it waits for its client: the longest-waiting one makes room at the cap.
    TimePoint waitingSince;
    std::size_t dropped = 0;
    std::uint32_t events = 0;
    bool polled = false;
};

// What a lingering connection reads and drops before it is closed anyway.
constexpr std::size_t lingeringBytes = 4 * 1024 * 1024;
constexpr std::chrono::seconds lingeringTime(1);
constexpr std::uint64_t listenerKey = 0;
constexpr std::uint64_t wakeKey = 1;

// A whole request for a worker, which writes what it can of the answer itself: the front
// would cost the client another thread's wake-up.
struct Job {
    std::uint64_t key = 0;
    int socket = -1;
    HttpRequest request;
    bool closes = false;
    bool withoutBody = false;
};

struct Finished {
    std::uint64_t key;
    std::string answer;
    std::size_t sent;
};

}  // namespace

struct HttpFront::Loop {
    Loop(HttpService &service, HttpFrontOptions options) : service(service), options(std::move(options)) {}

    HttpService &service;
    const HttpFrontOptions options;
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const uid_t user = geteuid();
    int listener = -1;
    int poller = -1;
    int wake = -1;
    std::thread thread;
    std::vector<std::thread> workers;
    std::atomic<bool> stopping = false;

    // The front's thread alone.
    std::unordered_map<std::uint64_t, Connection> connections;
    std::uint64_t nextKey = 2;
    TimePoint nextSweep = never;
    bool acceptPaused = false;

    std::mutex mutex;
    std::deque<Job> jobs;
    // Waiting workers, the last to wait on top: it takes the next job, its caches still warm
    // (the program sends one request after another).
    struct Idle {
        std::condition_variable woken;
        bool called = false;
    };
    std::vector<Idle *> idle;
    std::deque<Finished> finished;
    bool quitting = false;

    void run();
    void acceptAll();
    bool makeRoom();
    void opened(int socket);
    void react(std::uint64_t key, std::uint32_t events);
    void readFrom(std::uint64_t key, Connection &connection);
    void advance(std::uint64_t key, Connection &connection, TimePoint arrival);
    void headRead(std::uint64_t key, Connection &connection);
    void writeTo(std::uint64_t key, Connection &connection);
    void answer(std::uint64_t key, Connection &connection, const HttpAnswer &answer, bool closes);
    void refuse(std::uint64_t key, Connection &connection, int status);
    void collectAnswers();
    void sweep();
    void expire(std::uint64_t key, Connection &connection);
    void setDeadline(Connection &connection, TimePoint deadline);
    void poll(std::uint64_t key, Connection &connection);
    void close(std::uint64_t key);
    void serveJobs();
    TimePoint now() const { return clock->now(); }
};

HttpFront::HttpFront(HttpService &service, HttpFrontOptions options)
    : d(std::make_unique<Loop>(service, std::move(options))) {}

HttpFront::~HttpFront() {
    stop();
    for (const int descriptor : {d->listener, d->poller, d->wake})
        if (descriptor >= 0)
            ::close(descriptor);
}

Result<int> HttpFront::bind(int port) {
    d->listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (d->listener < 0)
        return Failure(QStringLiteral("Cannot make a socket: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    // Without SO_REUSEPORT, so a second server on a taken port fails instead of sharing it.
    const int yes = 1;
    setsockopt(d->listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(d->listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        listen(d->listener, SOMAXCONN) != 0 ||
        getsockname(d->listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return Failure(
            QStringLiteral("Cannot listen on 127.0.0.1:%1: %2").arg(port).arg(QString::fromLocal8Bit(strerror(errno))));
    d->poller = epoll_create1(EPOLL_CLOEXEC);
    d->wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (d->poller < 0 || d->wake < 0)
        return Failure(QStringLiteral("Cannot poll: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    epoll_event listening{EPOLLIN, {.u64 = listenerKey}};
    epoll_event waking{EPOLLIN, {.u64 = wakeKey}};
    epoll_ctl(d->poller, EPOLL_CTL_ADD, d->listener, &listening);
    epoll_ctl(d->poller, EPOLL_CTL_ADD, d->wake, &waking);
    return int(ntohs(address.sin_port));
}

void HttpFront::start() {
    const unsigned count =
        d->options.workers > 0 ? d->options.workers : std::max(8u, std::thread::hardware_concurrency() - 1);
    for (unsigned index = 0; index < count; ++index)
        d->workers.emplace_back([loop = d.get()] { loop->serveJobs(); });
    d->thread = std::thread([loop = d.get()] { loop->run(); });
}

void HttpFront::stop() {
    if (!d->thread.joinable())
        return;
    d->stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(d->wake, &one, sizeof one);
    d->thread.join();
    {
        const std::lock_guard lock(d->mutex);
        d->quitting = true;
        for (Loop::Idle *worker : d->idle) {
            worker->called = true;
            worker->woken.notify_one();
        }
        d->idle.clear();
    }
    for (std::thread &worker : d->workers)
        worker.join();
    d->workers.clear();
    while (!d->connections.empty())
        d->close(d->connections.begin()->first);
    // A stopped server refuses connections rather than leaving them waiting.
    ::close(d->listener);
    d->listener = -1;
}

void HttpFront::Loop::run() {
    epoll_event events[64];
    while (!stopping) {
        int timeout = -1;
        if (nextSweep != never) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextSweep - now()).count();
            timeout = int(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
        }
        const int count = epoll_wait(poller, events, 64, timeout);
        for (int index = 0; index < count && !stopping; ++index) {
            const std::uint64_t key = events[index].data.u64;
            if (key == listenerKey) {
                acceptAll();
            } else if (key == wakeKey) {
                std::uint64_t value = 0;
                [[maybe_unused]] const auto read = ::read(wake, &value, sizeof value);
                collectAnswers();
            } else {
                react(key, events[index].events);
            }
        }
        if (nextSweep != never && now() >= nextSweep)
            sweep();
    }
}

void HttpFront::Loop::acceptAll() {
    while (true) {
        const int socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0) {
            opened(socket);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if ((errno == EMFILE || errno == ENFILE) && makeRoom())
            continue;
        if (errno == EMFILE || errno == ENFILE) {
            // Until a connection closes: the listener would be ready again at once.
            epoll_event none{0, {.u64 = listenerKey}};
            epoll_ctl(poller, EPOLL_CTL_MOD, listener, &none);
            acceptPaused = true;
        }
        return;
    }
}

// Closes the connection that has waited longest for its client, if any does.
bool HttpFront::Loop::makeRoom() {
    auto longest = connections.end();
    for (auto item = connections.begin(); item != connections.end(); ++item) {
        const Phase phase = item->second.phase;
        if ((phase == Phase::head || phase == Phase::lingering) &&
            (longest == connections.end() || item->second.waitingSince < longest->second.waitingSince))
            longest = item;
    }
    if (longest == connections.end())
        return false;
    close(longest->first);
    return true;
}

void HttpFront::Loop::opened(int socket) {
    // Another user's connection is dropped before a byte of it is read.
    if (const std::optional<uid_t> peer = loopbackPeerUser(socket); !peer || *peer != user) {
        ::close(socket);
        return;
    }
    const int yes = 1;
    // An answer's head and body would otherwise wait for the client's delayed acknowledgement.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const bool full = connections.size() >= options.connections && !makeRoom();
    const std::uint64_t key = nextKey++;
    Connection &connection = connections[key];
    connection.socket = socket;
    connection.reader = HttpHeadReader(options.head);
    connection.waitingSince = now();
    if (full) {
        connection.request.firstByte = connection.waitingSince;
        refuse(key, connection, 503);
        return;
    }
    setDeadline(connection, connection.waitingSince + options.idleDeadline);
    poll(key, connection);
}

void HttpFront::Loop::react(std::uint64_t key, std::uint32_t events) {
    const auto found = connections.find(key);
    if (found == connections.end())
        return;
    Connection &connection = found->second;
    if (events & EPOLLERR) {
        close(key);
        return;
    }
    if (events & (EPOLLIN | EPOLLHUP)) {
        readFrom(key, connection);
        if (!connections.contains(key))
            return;
    }
    // A client gone while its answer is written: the write fails and ends the connection.
    if (events & (EPOLLOUT | EPOLLHUP))
        writeTo(key, connection);
}

void HttpFront::Loop::readFrom(std::uint64_t key, Connection &connection) {
    if (connection.phase != Phase::head && connection.phase != Phase::body && connection.phase != Phase::lingering)
        return;
    char buffer[16 * 1024];
    const ssize_t received = recv(connection.socket, buffer, sizeof buffer, 0);
    if (received < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // The client left, or broke off its request: nobody is left to answer.
    if (received <= 0) {
        close(key);
        return;
    }
    if (connection.phase == Phase::lingering) {
        connection.dropped += std::size_t(received);
        if (connection.dropped > lingeringBytes)
            close(key);
        return;
    }
    connection.pending.append(buffer, std::size_t(received));
    advance(key, connection, now());
}

void HttpFront::Loop::advance(std::uint64_t key, Connection &connection, TimePoint arrival) {
    if (connection.phase == Phase::head) {
        if (connection.pending.empty())
            return;
        const bool started = connection.reader.started();
        std::size_t used = 0;
        const HttpHeadReader::Progress progress = connection.reader.add(connection.pending, used);
        connection.pending.erase(0, used);
        if (!started && connection.reader.started()) {
            // The request's time runs from its first byte, and its head has a deadline.
            connection.request.firstByte = arrival;
            setDeadline(connection, arrival + options.headDeadline);
        }
        if (progress == HttpHeadReader::Progress::incomplete)
            return;
        if (progress == HttpHeadReader::Progress::refused) {
            connection.request.request = connection.reader.head().request;
            refuse(key, connection, connection.reader.refusal());
            return;
        }
        headRead(key, connection);
        if (!connections.contains(key))
            return;
    }
    if (connection.phase != Phase::body)
        return;
    std::string &body = connection.request.request.body;
    const std::size_t taken = std::min(connection.pending.size(), connection.bodyBytes - body.size());
    body.append(connection.pending, 0, taken);
    connection.pending.erase(0, taken);
    if (body.size() < connection.bodyBytes)
        return;
    connection.phase = Phase::serving;
    connection.deadline = never;
    poll(key, connection);
    const std::lock_guard lock(mutex);
    jobs.push_back(
        {key, connection.socket, std::move(connection.request), !connection.keepAlive, connection.withoutBody});
    if (!idle.empty()) {
        idle.back()->called = true;
        idle.back()->woken.notify_one();
        idle.pop_back();
    }
}

void HttpFront::Loop::headRead(std::uint64_t key, Connection &connection) {
    HttpRequestHead head = connection.reader.takeHead();
    connection.request.request = std::move(head.request);
    connection.keepAlive = head.keepAlive;
    connection.withoutBody = connection.request.request.method == "HEAD";
    connection.bodyBytes = head.contentLength;
    if (const std::optional<HttpAnswer> screened = service.screen(connection.request)) {
        // Its body, if any, was not read: the connection cannot carry another request.
        answer(key, connection, *screened, !head.keepAlive || head.contentLength > 0);
        return;
    }
    if (head.contentLength > options.bodyBytes) {
        refuse(key, connection, 413);
        return;
    }
    connection.phase = Phase::body;
    connection.request.request.body.reserve(head.contentLength);
    setDeadline(connection, now() + options.transferDeadline);
    if (head.expectsContinue && connection.pending.size() < head.contentLength)
        connection.out = "HTTP/1.1 100 Continue\r\n\r\n";
    poll(key, connection);
    if (!connection.out.empty())
        writeTo(key, connection);
}

void HttpFront::Loop::answer(std::uint64_t key, Connection &connection, const HttpAnswer &answer, bool closes) {
    service.answered(connection.request.request, answer.status,
                     std::chrono::duration_cast<std::chrono::milliseconds>(now() - connection.request.firstByte));
    HttpAnswer sent = answer;
    for (auto &header : connection.request.answerHeaders)
        sent.headers.push_back(std::move(header));
    connection.closesAfterAnswer = closes;
    connection.out = answerBytes(sent, closes, connection.withoutBody);
    connection.sent = 0;
    connection.phase = Phase::writing;
    setDeadline(connection, now() + options.transferDeadline);
    writeTo(key, connection);
}

void HttpFront::Loop::refuse(std::uint64_t key, Connection &connection, int status) {
    answer(key, connection, service.refusal(status), true);
}

void HttpFront::Loop::writeTo(std::uint64_t key, Connection &connection) {
    while (connection.sent < connection.out.size()) {
        const ssize_t written = send(connection.socket, connection.out.data() + connection.sent,
                                     connection.out.size() - connection.sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN) {
            poll(key, connection);
            return;
        }
        if (written <= 0) {
            close(key);
            return;
        }
        connection.sent += std::size_t(written);
    }
    connection.out.clear();
    connection.sent = 0;
    if (connection.phase != Phase::writing) {
        poll(key, connection);
        return;
    }
    if (connection.closesAfterAnswer) {
        shutdown(connection.socket, SHUT_WR);
        connection.phase = Phase::lingering;
        connection.waitingSince = now();
        setDeadline(connection, connection.waitingSince + lingeringTime);
        poll(key, connection);
        return;
    }
    // Ready for the next request, which may have come already.
    connection.phase = Phase::head;
    connection.reader.reset();
    connection.request = {};
    connection.waitingSince = now();
    setDeadline(connection, connection.waitingSince + options.idleDeadline);
    poll(key, connection);
    advance(key, connection, connection.waitingSince);
}

void HttpFront::Loop::collectAnswers() {
    std::deque<Finished> answers;
    {
        const std::lock_guard lock(mutex);
        answers.swap(finished);
    }
    for (Finished &done : answers) {
        const auto found = connections.find(done.key);
        if (found == connections.end())
            continue;
        Connection &connection = found->second;
        connection.closesAfterAnswer = !connection.keepAlive;
        connection.out = std::move(done.answer);
        connection.sent = done.sent;
        connection.phase = Phase::writing;
        setDeadline(connection, now() + options.transferDeadline);
        writeTo(done.key, connection);
    }
}

void HttpFront::Loop::sweep() {
    const TimePoint moment = now();
    nextSweep = never;
    std::vector<std::uint64_t> expired;
    for (const auto &[key, connection] : connections) {
        if (connection.deadline <= moment)
            expired.push_back(key);
        else
            nextSweep = std::min(nextSweep, connection.deadline);
    }
    for (const std::uint64_t key : expired) {
        const auto found = connections.find(key);
        if (found != connections.end())
            expire(key, found->second);
    }
}

void HttpFront::Loop::expire(std::uint64_t key, Connection &connection) {
    const bool midRequest =
        (connection.phase == Phase::head && connection.reader.started()) || connection.phase == Phase::body;
    if (!midRequest) {
        close(key);
        return;
    }
    if (connection.phase == Phase::head)
        connection.request.request = connection.reader.head().request;
    refuse(key, connection, 408);
}

void HttpFront::Loop::setDeadline(Connection &connection, TimePoint deadline) {
    connection.deadline = deadline;
    nextSweep = std::min(nextSweep, deadline);
}

void HttpFront::Loop::poll(std::uint64_t key, Connection &connection) {
    std::uint32_t wanted = 0;
    switch (connection.phase) {
    case Phase::head:
    case Phase::body:
    case Phase::lingering:
        wanted = EPOLLIN | (connection.sent < connection.out.size() ? std::uint32_t(EPOLLOUT) : 0u);
        break;
    case Phase::writing:
        wanted = EPOLLOUT;
        break;
    case Phase::serving:
        // A client that hangs up meanwhile would be reported over and over.
        if (connection.polled)
            epoll_ctl(poller, EPOLL_CTL_DEL, connection.socket, nullptr);
        connection.polled = false;
        return;
    }
    if (connection.polled && wanted == connection.events)
        return;
    epoll_event event{wanted, {.u64 = key}};
    epoll_ctl(poller, connection.polled ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection.socket, &event);
    connection.polled = true;
    connection.events = wanted;
}

void HttpFront::Loop::close(std::uint64_t key) {
    const auto found = connections.find(key);
    if (found == connections.end())
        return;
    if (found->second.polled)
        epoll_ctl(poller, EPOLL_CTL_DEL, found->second.socket, nullptr);
    ::close(found->second.socket);
    connections.erase(found);
    if (acceptPaused) {
        epoll_event listening{EPOLLIN, {.u64 = listenerKey}};
        epoll_ctl(poller, EPOLL_CTL_MOD, listener, &listening);
        acceptPaused = false;
    }
}

void HttpFront::Loop::serveJobs() {
    Idle me;
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex);
            while (jobs.empty() && !quitting) {
                me.called = false;
                idle.push_back(&me);
                me.woken.wait(lock, [&me] { return me.called; });
            }
            if (jobs.empty())
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        HttpAnswer answer;
        try {
            answer = service.serve(job.request);
        } catch (const std::exception &) {
            answer = service.refusal(500);
        }
        for (auto &header : job.request.answerHeaders)
            answer.headers.push_back(std::move(header));
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now() - job.request.firstByte);
        Finished done{job.key, answerBytes(answer, job.closes, job.withoutBody), 0};
        // The connection is the worker's until it hands it back; the front writes the rest.
        const ssize_t written = send(job.socket, done.answer.data(), done.answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        done.sent = written > 0 ? std::size_t(written) : 0;
        service.answered(job.request.request, answer.status, elapsed);
        {
            const std::lock_guard lock(mutex);
            finished.push_back(std::move(done));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto woken = write(wake, &one, sizeof one);
    }
}

}  // namespace LocalBackend
