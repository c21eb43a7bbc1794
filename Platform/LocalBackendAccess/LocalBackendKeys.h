#pragma once

#include <QByteArray>

#include <optional>

namespace Platform {

// How a LocalBackend that serves one user tells that user's requests from everyone else's: a
// random secret that the user's own programs hold (the record in the runtime folder) and the
// server keeps in memory. Every request carries it in one header; a page opened in a browser
// carries a one-time key made from it, which the server turns into a cookie for that page; and a
// client has the server prove that it holds the secret before sending it there. The server and
// its clients compute every value here, so both sides agree. Any thread.
namespace LocalBackendKeys {
// The request header that carries the secret. The account's own "Authorization" stays free for
// its bearer token, which the server's account table checks.
inline constexpr char header[] = "Orthova-Backend-Key";
// The query item of a page address that carries a one-time key.
inline constexpr char pageKeyItem[] = "orthova_backend_key";
// Where the server proves that it holds the secret: GET with the query item "challenge", answered
// with the proof as plain text. The one path that needs no secret.
inline constexpr char identityPath[] = "/local-backend/identity";
inline constexpr char challengeItem[] = "challenge";

// 32 random bytes, base64url without padding.
QByteArray makeSecret();
// 16 random bytes in hex.
QByteArray makeChallenge();
// What a server that holds secret answers to challenge.
QByteArray proof(const QByteArray &secret, const QByteArray &challenge);

// A fresh one-time key for one page: "<nonce>.<code>".
QByteArray makePageKey(const QByteArray &secret);
// The nonce of a page key made from secret; nothing for any other text.
std::optional<QByteArray> pageKeyNonce(const QByteArray &secret, const QByteArray &key);

// The cookie that a page key turns into, on the server at port: cookies are kept per host, not
// per port, so each port has a name of its own.
QByteArray cookieName(int port);
QByteArray cookieValue(const QByteArray &secret);

// Whether two keys are equal, compared in a time that does not tell where they differ.
bool sameKey(const QByteArray &a, const QByteArray &b);
}  // namespace LocalBackendKeys

}  // namespace Platform
