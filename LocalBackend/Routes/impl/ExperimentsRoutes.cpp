#include "LocalBackend/Routes/impl/ExperimentsRoutes.h"

#include "Platform/Json/JsonReader.h"

#include <limits>
#include <random>

using namespace Platform;

namespace LocalBackend {

namespace {

nlohmann::json defaultExperiments() {
    return {{"example_experiment",
             {{"fallBack", "off"}, {"variant", "on"}, {"live", true}, {"meta", {{"minimum_version", "1.0"}}}}}};
}

nlohmann::json experimentsFrom(const nlohmann::json &configuration) {
    if (configuration.is_null())
        return defaultExperiments();
    const std::optional<JsonReader> experiments =
        JsonReader(configuration).object().optional(QStringLiteral("experiments"));
    if (!experiments)
        return defaultExperiments();
    for (const auto &[name, experiment] : experiments->object().entries())
        experiment.object();
    return experiments->json();
}

// A new session id, as the experiments service hands out: a positive 64-bit integer.
std::string newSessionID() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<std::int64_t> id(1, std::numeric_limits<std::int64_t>::max());
    return std::to_string(id(engine));
}

// Whether the "Cookie" field value holds a cookie named name.
bool hasCookie(const std::string &cookies, std::string_view name) {
    std::string_view rest(cookies);
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view cookie = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!cookie.empty() && cookie.front() == ' ')
            cookie.remove_prefix(1);
        if (cookie.substr(0, cookie.find('=')) == name)
            return true;
    }
    return false;
}

}  // namespace

void registerExperimentsRoutes(RouteTable &routes, const nlohmann::json &configuration) {
    routes.get("/worker/abtest-experiments-info",
               [experiments = experimentsFrom(configuration)](const RouteRequest &request) {
                   RouteReply reply{200, {{"abExperimentsInfo", experiments}}};
                   if (!hasCookie(request.header("Cookie").value_or(std::string()), "abIDV2"))
                       reply.headers.emplace_back("Set-Cookie", "abIDV2=" + newSessionID() + "; Path=/");
                   return reply;
               });
}

}  // namespace LocalBackend
