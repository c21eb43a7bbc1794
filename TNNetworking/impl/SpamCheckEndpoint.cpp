#include "TNNetworking/impl/SpamCheckEndpoint.h"

using namespace Platform;

namespace TNNetworking {

QCoro::Task<URLRequest> SpamCheckEndpoint::urlRequest(Networking &client) const {
    const HTTPHeaderFields headers{
        {QStringLiteral("Content-Type"), QStringLiteral("application/json, text/plain, */*")},
        {QStringLiteral("platform-type"), calling.rawValue()},
        {QStringLiteral("tn-product"), QStringLiteral("PARAPHRASER")},
    };
    co_return client.makeRequest(QStringLiteral("api/auth/spam-check"), HTTPMethod::get, headers, std::nullopt);
}

}  // namespace TNNetworking
