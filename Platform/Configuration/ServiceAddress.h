#pragma once

#include "Platform/Configuration/Configuration.h"
#include "Platform/Errors/Result.h"

#include <QString>
#include <QUrl>

namespace Platform {

// Back-end addresses from configuration. They must be https; http is accepted only for a
// loopback host (the local back end). Every service key defaults to LocalBackend's address,
// the one key "local_backend_url" (ORTHOVA_LOCAL_BACKEND_URL), with the service's path.
namespace ServiceAddress {
// LocalBackend's address when "local_backend_url" is unset or refused.
inline constexpr const char *defaultLocalBackendURL = "http://localhost:8081";
// "local_backend_url" (or its default) with path ("/", "/v2/") appended.
QString localBackendAddress(const Configuration &configuration, const QString &path);
// The address under key; LocalBackend's address with path when the key is unset or refused.
QUrl service(const Configuration &configuration, const QString &key, const QString &path);
// The address under key, or fallback when the key is unset. A refused address is logged
// with the key's name, and fallback serves instead.
QUrl resolve(const Configuration &configuration, const QString &key, const QString &fallback);
// Whether the host is this machine: "localhost" or a loopback address.
bool isLoopbackHost(const QString &host);
// Whether LocalBackend answers at the address: a loopback host, the only one where http is
// accepted.
bool isLocalBackend(const QUrl &address);
// Whether address can serve as the back end configured under key; the failure says why not.
Result<void> check(const QString &key, const QString &address);
}  // namespace ServiceAddress

}  // namespace Platform
