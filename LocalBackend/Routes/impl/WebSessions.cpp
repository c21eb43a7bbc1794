#include "LocalBackend/Routes/impl/WebSessions.h"

#include <QString>

#include <openssl/rand.h>

namespace LocalBackend {

std::optional<std::string> WebSessions::start(const std::string &user) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::nullopt;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : bytes) {
        id += digits[byte >> 4];
        id += digits[byte & 0x0f];
    }
    const std::lock_guard lock(m_mutex);
    m_sessions[id] = user;
    return id;
}

std::optional<std::string> WebSessions::of(const RouteRequest &request) const {
    const std::optional<std::string> id = idOf(request);
    if (!id)
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    return m_sessions.at(*id);
}

std::optional<std::string> WebSessions::idOf(const RouteRequest &request) const {
    const std::optional<std::string> cookies = request.header("Cookie");
    if (!cookies)
        return std::nullopt;
    const std::string prefix = m_cookieName + '=';
    for (const QString &cookie : QString::fromStdString(*cookies).split(u';')) {
        const std::string item = cookie.trimmed().toStdString();
        if (item.rfind(prefix, 0) != 0)
            continue;
        std::string id = item.substr(prefix.size());
        const std::lock_guard lock(m_mutex);
        if (m_sessions.contains(id))
            return id;
    }
    return std::nullopt;
}

std::string WebSessions::cookie(const std::string &value, const std::string &path) const {
    return m_cookieName + '=' + value + "; HttpOnly; SameSite=Lax; Path=" + path;
}

}  // namespace LocalBackend
