#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <QByteArray>

#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace LocalBackend {

// Who may use the server. With a secret (the one its user's program started it with), a request
// passes when it carries the secret in its header, or the cookie that a page's one-time key
// turned into; every other one is refused with 401 and nothing else. The identity path answers
// anyone with the proof for their challenge, so that a client learns whether this server holds
// its secret without sending it. Without a secret (a server started by hand or by a test),
// everything passes. Any thread.
class AccessGate {
public:
    enum class Verdict {
        pass,
        // Passes, and its answer sets the page's cookie: a page key's first use.
        passSettingCookie,
        refuse,
        // The gate answers with proof().
        prove,
    };

    AccessGate(QByteArray secret, int port);

    // Whether every request passes: no secret.
    bool isOpen() const { return m_secret.isEmpty(); }
    Verdict admit(const RouteRequest &request);
    // For passSettingCookie: the Set-Cookie value, HttpOnly and SameSite=Strict.
    std::string cookie() const;
    // For prove: the plain-text answer to the request's challenge.
    std::string proof(const RouteRequest &request) const;

private:
    bool carriesCookie(const RouteRequest &request) const;
    bool takesPageKey(const RouteRequest &request);

    const QByteArray m_secret;
    // "<name>=" and the value of the page cookie.
    const QByteArray m_cookiePrefix;
    const QByteArray m_cookieValue;
    std::mutex m_mutex;
    // The nonces of the page keys used: each key opens one page once.
    std::set<QByteArray> m_usedPageKeys;
};

}  // namespace LocalBackend
