#include "Platform/Configuration/ServiceAddress.h"

#include "Platform/Logging/PlatformLog.h"

#include <QHostAddress>

namespace Platform {

bool ServiceAddress::isLoopbackHost(const QString &host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool ServiceAddress::isLocalBackend(const QUrl &address) { return isLoopbackHost(address.host()); }

Result<void> ServiceAddress::check(const QString &key, const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    const auto refused = [&key](const QString &reason) {
        return Failure(QStringLiteral("Configuration key \"%1\" refused: %2").arg(key, reason));
    };
    if (!url.isValid() || url.host().isEmpty())
        return refused(QStringLiteral("not an absolute URL with a host"));
    if (url.scheme() == QStringLiteral("https"))
        return {};
    if (url.scheme() == QStringLiteral("http")) {
        if (isLoopbackHost(url.host()))
            return {};
        return refused(QStringLiteral("http is allowed only to a loopback host; use https"));
    }
    return refused(QStringLiteral("the scheme must be https"));
}

QUrl ServiceAddress::resolve(const Configuration &configuration, const QString &key, const QString &fallback) {
    const auto configured = configuration.value(key);
    if (!configured)
        return QUrl(fallback);
    if (const Result<void> accepted = check(key, *configured); !accepted) {
        configurationLogger(u"ServiceAddress").error("%{public}s", accepted.error().description());
        return QUrl(fallback);
    }
    return QUrl(*configured);
}

QString ServiceAddress::localBackendAddress(const Configuration &configuration, const QString &path) {
    QString root =
        resolve(configuration, QStringLiteral("local_backend_url"), QString::fromLatin1(defaultLocalBackendURL))
            .toString();
    while (root.endsWith(u'/'))
        root.chop(1);
    return root + path;
}

QUrl ServiceAddress::service(const Configuration &configuration, const QString &key, const QString &path) {
    return resolve(configuration, key, localBackendAddress(configuration, path));
}

}  // namespace Platform
