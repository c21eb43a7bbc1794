#include "LocalBackend/impl/AccessGate.h"

#include "Platform/LocalBackendAccess/LocalBackendKeys.h"

#include <QString>

using namespace Platform;

namespace LocalBackend {

AccessGate::AccessGate(QByteArray secret, int port)
    : m_secret(std::move(secret)),
      m_cookiePrefix(LocalBackendKeys::cookieName(port) + '='),
      m_cookieValue(LocalBackendKeys::cookieValue(m_secret)) {}

AccessGate::Verdict AccessGate::admit(const RouteRequest &request) {
    if (isOpen())
        return Verdict::pass;
    if (request.path == LocalBackendKeys::identityPath)
        return Verdict::prove;
    if (const std::optional<std::string> key = request.header(LocalBackendKeys::header);
        key && LocalBackendKeys::sameKey(QByteArray::fromStdString(*key), m_secret))
        return Verdict::pass;
    if (carriesCookie(request))
        return Verdict::pass;
    return takesPageKey(request) ? Verdict::passSettingCookie : Verdict::refuse;
}

std::string AccessGate::cookie() const {
    return (m_cookiePrefix + m_cookieValue + "; HttpOnly; SameSite=Strict; Path=/").toStdString();
}

std::string AccessGate::proof(const RouteRequest &request) const {
    const std::string challenge = request.queryValue(LocalBackendKeys::challengeItem).value_or(std::string());
    return LocalBackendKeys::proof(m_secret, QByteArray::fromStdString(challenge)).toStdString();
}

bool AccessGate::carriesCookie(const RouteRequest &request) const {
    const std::optional<std::string> cookies = request.header("Cookie");
    if (!cookies)
        return false;
    for (const QByteArray &item : QByteArray::fromStdString(*cookies).split(';')) {
        const QByteArray trimmed = item.trimmed();
        if (trimmed.startsWith(m_cookiePrefix) &&
            LocalBackendKeys::sameKey(trimmed.mid(m_cookiePrefix.size()), m_cookieValue))
            return true;
    }
    return false;
}

bool AccessGate::takesPageKey(const RouteRequest &request) {
    if (request.method != "GET")
        return false;
    const std::optional<std::string> key = request.queryValue(LocalBackendKeys::pageKeyItem);
    if (!key)
        return false;
    const std::optional<QByteArray> nonce = LocalBackendKeys::pageKeyNonce(m_secret, QByteArray::fromStdString(*key));
    if (!nonce)
        return false;
    const std::lock_guard lock(m_mutex);
    return m_usedPageKeys.insert(*nonce).second;
}

}  // namespace LocalBackend
