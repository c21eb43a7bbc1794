#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace LocalBackend {

// The signed-in sessions of a local web page, by the random value of its cookie: the user's
// name. Any thread.
class WebSessions {
public:
    explicit WebSessions(std::string cookieName) : m_cookieName(std::move(cookieName)) {}

    // A new session's cookie value; nothing without random bytes.
    std::optional<std::string> start(const std::string &user);
    // The user of the request's session cookie.
    std::optional<std::string> of(const RouteRequest &request) const;
    // The value of the request's session cookie, when it names a session.
    std::optional<std::string> idOf(const RouteRequest &request) const;
    // The Set-Cookie value of a session: host-only (no Domain), HttpOnly, SameSite=Lax.
    std::string cookie(const std::string &value, const std::string &path) const;

private:
    std::string m_cookieName;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_sessions;
};

}  // namespace LocalBackend
