#include "LocalBackend/Routes/RouteSupport.h"

#include "Platform/Json/DecodingError.h"

#include <QUuid>

#include <strings.h>

namespace LocalBackend {

std::optional<std::string> RouteRequest::header(const std::string &name) const {
    for (const auto &[field, value] : headers) {
        if (strcasecmp(field.c_str(), name.c_str()) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> RouteRequest::queryValue(const std::string &name) const {
    for (const auto &[field, value] : query) {
        if (field == name)
            return value;
    }
    return std::nullopt;
}

RouteError::RouteError(int status, std::string message, std::optional<std::string> reason,
                       std::optional<std::string> code)
    : status(status), message(std::move(message)), reason(std::move(reason)), code(std::move(code)) {}

nlohmann::json errorBody(const std::string &message, const std::optional<std::string> &reason,
                         const std::optional<std::string> &code) {
    nlohmann::json error = nlohmann::json::object();
    if (reason)
        error["reason"] = *reason;
    if (code)
        error["code"] = *code;
    error["message"] = message;
    return {{"error", std::move(error)}, {"traceID", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}};
}

RouteReply rawReply(std::string contentType, std::string bytes) {
    RouteReply reply;
    reply.raw = RawBody{std::move(contentType), std::move(bytes)};
    return reply;
}

nlohmann::json jsonObjectBody(const RouteRequest &request) {
    Platform::Result<nlohmann::json> body = Platform::parseJson(QByteArray::fromStdString(request.body));
    if (!body)
        throw RouteError(400, "The body is no JSON document: " + body.error().description().toStdString(),
                         "BadRequest");
    if (!body->is_object())
        throw RouteError(400, "The body is no JSON object", "BadRequest");
    return std::move(*body);
}

void RouteTable::get(const std::string &path, RouteHandler handler) { m_routes[{"GET", path}] = std::move(handler); }

void RouteTable::post(const std::string &path, RouteHandler handler) { m_routes[{"POST", path}] = std::move(handler); }

RouteReply RouteTable::handle(const RouteRequest &request) const {
    const auto route = m_routes.find({request.method, request.path});
    try {
        if (route == m_routes.end())
            throw RouteError(404, "No route for " + request.method + " " + request.path, "NotFound");
        if (request.body.size() > maximumBodyBytes)
            throw RouteError(413, "The body is larger than 1 MiB", "TextTooLong");
        return route->second(request);
    } catch (const RouteError &error) {
        return {error.status, errorBody(error.message, error.reason, error.code)};
    } catch (const Platform::DecodingError &error) {
        return {400, errorBody(error.description().toStdString(), "BadRequest")};
    } catch (const std::exception &error) {
        return {500, errorBody(error.what())};
    }
}

}  // namespace LocalBackend
