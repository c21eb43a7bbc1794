#include "Platform/LocalBackendAccess/LocalBackendKeys.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/crypto.h>

namespace Platform::LocalBackendKeys {

namespace {
// The system generator: seeded from the kernel, fit for secrets.
QByteArray randomBytes(qsizetype count) {
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// Each use of the secret has a label of its own, so that no value made for one use (a proof
// for a chosen challenge, say) ever serves as another (a cookie).
QByteArray keyedCode(const QByteArray &secret, const QByteArray &label, const QByteArray &text) {
    return QMessageAuthenticationCode::hash(label + ':' + text, secret, QCryptographicHash::Sha256).toHex();
}
}  // namespace

QByteArray makeSecret() {
    return randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray makeChallenge() { return randomBytes(16).toHex(); }

QByteArray proof(const QByteArray &secret, const QByteArray &challenge) {
    return keyedCode(secret, "identity", challenge);
}

QByteArray makePageKey(const QByteArray &secret) {
    const QByteArray nonce = randomBytes(16).toHex();
    return nonce + '.' + keyedCode(secret, "page", nonce);
}

std::optional<QByteArray> pageKeyNonce(const QByteArray &secret, const QByteArray &key) {
    const qsizetype dot = key.indexOf('.');
    if (dot <= 0)
        return std::nullopt;
    const QByteArray nonce = key.left(dot);
    if (!sameKey(key.mid(dot + 1), keyedCode(secret, "page", nonce)))
        return std::nullopt;
    return nonce;
}

QByteArray cookieName(int port) { return "orthova_backend_" + QByteArray::number(port); }

QByteArray cookieValue(const QByteArray &secret) { return keyedCode(secret, "cookie", {}); }

bool sameKey(const QByteArray &a, const QByteArray &b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

}  // namespace Platform::LocalBackendKeys
