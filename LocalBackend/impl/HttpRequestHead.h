#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace LocalBackend {

// How much of a request the server reads before it knows who sent it: counted while reading,
// so a line without an end costs no more than its limit.
struct HttpHeadLimits {
    std::size_t lineBytes = 16 * 1024;
    std::size_t headBytes = 64 * 1024;
};

// A request's line and header fields, as read off the connection.
struct HttpRequestHead {
    // Without its body; the path percent-decoded, the query decoded ('+' as a space).
    RouteRequest request;
    std::size_t contentLength = 0;
    bool keepAlive = true;
    bool expectsContinue = false;
};

// Collects a request's head from the bytes of a connection, checking the limits as it goes.
class HttpHeadReader {
public:
    enum class Progress {
        incomplete,
        complete,
        refused
    };

    explicit HttpHeadReader(HttpHeadLimits limits = {}) : m_limits(limits) {}

    // Takes bytes up to the head's end; used says how many, the rest belong to the body or the
    // next request.
    Progress add(std::string_view bytes, std::size_t &used);
    // Whether a head has begun (empty lines before one do not count).
    bool started() const { return !m_head.empty(); }
    // After complete: the head. After refused: what its request line told, for the log.
    const HttpRequestHead &head() const { return m_parsed; }
    HttpRequestHead takeHead() { return std::move(m_parsed); }
    // After refused: 400, 414 (the request line), 431 (a field or all of them), 411 or 501 (a
    // transfer coding: bodies come with their length).
    int refusal() const { return m_refusal; }
    // For the connection's next request.
    void reset();

private:
    Progress finish();
    Progress refuse(int status);

    HttpHeadLimits m_limits;
    std::string m_head;
    std::size_t m_lineStart = 0;
    HttpRequestHead m_parsed;
    int m_refusal = 0;
};

}  // namespace LocalBackend
