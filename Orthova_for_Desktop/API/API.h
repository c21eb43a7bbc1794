#pragma once

#include "Orthova_for_Desktop/Utilities/GeoIpResponse.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <optional>

namespace Orthova {

// The address of text with only its scheme, host, port and path, plus one query item per
// parameter (its default text form) when there are any; every "+" is written "%2B" and every
// "%" of a value "%25". Nothing when text is no address.
std::optional<QUrl> makeURL(const QString &text, const std::optional<QVariantMap> &parameters = std::nullopt);

// Main thread: a plain GET of makeURL(text, parameters) through the shared URL session; the
// body whatever the status, or nothing (and no request) when there is no address. Throws
// URLError when the transfer fails.
QCoro::Task<std::optional<QByteArray>> fetchData(QString text, std::optional<QVariantMap> parameters = std::nullopt);

// The web host from configuration ("web_url"), LocalBackend's root by default.
QUrl webHostURL();

// Main thread: the languages and country the web host guesses from the network address,
// from its "webextension/init". A failed transfer or an undecodable answer is reported once
// ("Failed to get or decode API response") and gives nothing; never throws.
QCoro::Task<std::optional<GeoIpResponse>> getGeoIpInfo(QUrl webHost = webHostURL());

}  // namespace Orthova
