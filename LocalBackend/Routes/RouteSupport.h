#pragma once

#include "Platform/Json/Json.h"

#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace LocalBackend {

// The largest request body any route accepts; a larger one is answered 413.
inline constexpr std::size_t maximumBodyBytes = 1024 * 1024;

// One request as the routes see it.
struct RouteRequest {
    std::string method;
    std::string path;  // without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The query's fields, decoded, in order.
    std::vector<std::pair<std::string, std::string>> query = {};

    // The first field of that name in any letter case.
    std::optional<std::string> header(const std::string &name) const;
    // The first query field of exactly that name.
    std::optional<std::string> queryValue(const std::string &name) const;
};

// A body sent as it stands, such as a page.
struct RawBody {
    std::string contentType;
    std::string bytes;
};

struct RouteReply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    // Sent besides the content type, in order.
    std::vector<std::pair<std::string, std::string>> headers = {};
    // When set, sent in place of the JSON body, with its own content type.
    std::optional<RawBody> raw = std::nullopt;
};

// A 200 answer of that content type.
RouteReply rawReply(std::string contentType, std::string bytes);

// A failure a handler answers with: the status and the one error body of every route.
struct RouteError : std::exception {
    RouteError(int status, std::string message, std::optional<std::string> reason = std::nullopt,
               std::optional<std::string> code = std::nullopt);
    const char *what() const noexcept override { return message.c_str(); }
    QString description() const { return QString::fromStdString(message); }

    int status;
    std::string message;
    std::optional<std::string> reason;
    std::optional<std::string> code;
};

// {"error":{"reason"?,"code"?,"message"},"traceID"} with a fresh trace id.
nlohmann::json errorBody(const std::string &message, const std::optional<std::string> &reason = std::nullopt,
                         const std::optional<std::string> &code = std::nullopt);

// The body as a JSON object; RouteError 400 when it is no JSON (invalid UTF-8 included) or
// not an object. Read its members with Platform::JsonReader: a missing or mistyped member
// throws DecodingError, which the table answers with 400.
nlohmann::json jsonObjectBody(const RouteRequest &request);

using RouteHandler = std::function<RouteReply(const RouteRequest &request)>;

// Every route of the server by method and exact path. Thread-safe once filled.
class RouteTable {
public:
    void get(const std::string &path, RouteHandler handler);
    void post(const std::string &path, RouteHandler handler);

    // The route's reply. A RouteError becomes its status, a DecodingError 400, any other
    // failure 500, an unknown path 404 and a body over the limit 413, each with the error body.
    RouteReply handle(const RouteRequest &request) const;

private:
    std::map<std::pair<std::string, std::string>, RouteHandler> m_routes;
};

}  // namespace LocalBackend
