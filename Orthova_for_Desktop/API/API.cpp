#include "Orthova_for_Desktop/API/API.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLSession.h"

#include <QUrlQuery>

using namespace Platform;

namespace Orthova {

std::optional<QUrl> makeURL(const QString &text, const std::optional<QVariantMap> &parameters) {
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isEmpty())
        return std::nullopt;
    QUrl url;
    url.setScheme(parsed.scheme());
    url.setHost(parsed.host(QUrl::FullyEncoded), QUrl::TolerantMode);
    // Configured addresses carry their port (LocalBackend listens on 8081), so it is kept.
    url.setPort(parsed.port());
    url.setPath(parsed.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    if (parameters && !parameters->isEmpty()) {
        QUrlQuery query;
        for (auto parameter = parameters->cbegin(); parameter != parameters->cend(); ++parameter)
            // QUrlQuery keeps "%" before two hex digits as an escape, which would change the value.
            query.addQueryItem(parameter.key(), parameter.value().toString().replace(u'%', QStringLiteral("%25")));
        url.setQuery(query);
    }
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    const QString encoded = url.toString(QUrl::FullyEncoded).replace(u'+', QStringLiteral("%2B"));
    return QUrl(encoded, QUrl::StrictMode);
}

QCoro::Task<std::optional<QByteArray>> fetchData(QString text, std::optional<QVariantMap> parameters) {
    const std::optional<QUrl> url = makeURL(text, parameters);
    if (!url)
        co_return std::nullopt;
    const URLSession::Result result = co_await URLSession::shared()->data(URLRequest(*url));
    co_return result.data;
}

QUrl webHostURL() {
    return ServiceAddress::service(*Configuration::shared(), QStringLiteral("web_url"), QStringLiteral("/"));
}

QCoro::Task<std::optional<GeoIpResponse>> getGeoIpInfo(QUrl webHost) {
    QString address = webHost.toString(QUrl::FullyEncoded);
    if (!address.endsWith(u'/'))
        address += u'/';
    try {
        const std::optional<QByteArray> body = co_await fetchData(address + QStringLiteral("webextension/init"));
        if (!body)
            co_return std::nullopt;
        const Result<nlohmann::json> document = parseJson(*body);
        if (!document)
            throw DecodingError(DecodingError::Kind::DataCorrupted, {}, document.error().description());
        co_return document->get<GeoIpResponse>();
    } catch (const std::exception &error) {
        Tracker::shared()->reportAndLogError(error, QStringLiteral("Failed to get or decode API response"),
                                             std::nullopt, std::nullopt,
                                             Tracker::CallerLocation(QStringLiteral("getGeoIpInfo()")));
    }
    co_return std::nullopt;
}

}  // namespace Orthova
